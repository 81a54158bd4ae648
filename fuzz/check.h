// A broken rule stops the fuzzer at once, with the rule's text, so the crash input shows what failed.
#pragma once

#include <cstdio>
#include <string>

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                     \
            __builtin_trap();                                                                                \
        }                                                                                                    \
    } while (false)

// A rule checked by a function that names what broke, or gives an empty text when nothing did.
#define FUZZ_CHECK_UNBROKEN(brokenText)                                                                      \
    do {                                                                                                     \
        const std::string broken_ = (brokenText);                                                            \
        if (!broken_.empty()) {                                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, broken_.c_str());                \
            __builtin_trap();                                                                                \
        }                                                                                                    \
    } while (false)
