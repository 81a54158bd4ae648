// The clock text under arbitrary regional settings: any bytes as the decimal and grouping
// settings, any clock value the counter can give. The text must be well-formed UTF-8 and follow the
// fallback rules for settings that are empty, broken or longer than one character.
#include "check.h"
#include "clock_text.h"
#include "clock_text_oracle.h"
#include "process_locale.h"
#include "utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// In the locale that the environment names, as the game runs: tools/fuzz runs this target in the C,
// German and French locales.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const std::string failure = enterEnvironmentLocale(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const double seconds = input.ConsumeBool()
        ? input.ConsumeIntegral<std::uint32_t>() / 1000.0 // a counter difference, as a tick computes it
        : input.ConsumeFloatingPointInRange(0.0, 4294967.295); // any value in the counter's range
    RegionalSeparators settings;
    settings.decimal = input.ConsumeRandomLengthString(8);
    settings.grouping = input.ConsumeRemainingBytesAsString();

    const NumberSeparators used = effectiveSeparators(settings);
    const AllowedSeparators allowed = allowedSeparators(settings);
    FUZZ_CHECK(used.decimal == allowed.decimal && used.grouping == allowed.grouping);

    const std::string text = clockText(seconds, used);
    FUZZ_CHECK(isWellFormedUtf8(text));
    FUZZ_CHECK(text.ends_with(" Sekunden"));
    FUZZ_CHECK(clockNumber(seconds, used) == writtenNumber(shownHundredths(seconds), allowed));
    return 0;
}
