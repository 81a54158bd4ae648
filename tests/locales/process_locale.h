// Puts the process into the locale that its environment names, as the game's start-up does, and
// tells when that failed. A test run that names a locale (QUADERFLUCHT_LOCALE, set with LC_ALL by
// tests/locales/CMakeLists.txt) must really run in it: where the machine lacks it, setlocale keeps
// the C locale without a word, and a test of the decimal comma would pass without one.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

// An empty string when the process runs in the locale it was asked for, or when none was named;
// otherwise why not.
inline std::string enterEnvironmentLocale()
{
    const char *const set = std::setlocale(LC_ALL, "");
    const char *const named = std::getenv("QUADERFLUCHT_LOCALE");
    if (named == nullptr || *named == '\0')
        return {};
    const char *const numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (set == nullptr || numeric == nullptr || std::string(numeric) != named)
        return std::string("the locale ") + named + " is not on this machine: the process runs in "
            + (numeric ? numeric : "an unknown locale");
    return {};
}
