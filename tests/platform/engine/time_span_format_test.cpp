// Countdown texts: every specifier, literals, magnitude of negative spans, and rejected formats.
#include "platform/engine/time_span_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Checks the text that countdown formats give for spans counted in ticks. The helper adds up days,
// hours, minutes, seconds and loose ticks without checking their ranges, and the tests wrap the
// sum in a span and format it. Accepted formats are compared with their exact text, negative spans
// with the text of their size, and rejected formats by the exception they raise.
constexpr std::int64_t Span(std::int64_t d, std::int64_t h, std::int64_t m, std::int64_t s,
                            std::int64_t ticks) {
    return d * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute +
           s * TimeSpan::TicksPerSecond + ticks;
}

} // namespace

TEST(FormatTimeSpan, FormatsEverySpecifier) {
    struct Case {
        std::int64_t ticks;
        const char* format;
        const char* expected;
    };
    // Each unit has a different value, so a specifier that reads the wrong one shows. The loose
    // ticks are the seven fraction digits of the second: "f" gives 1, "fff" gives 123.
    const std::int64_t sample = Span(3, 4, 5, 6, 1234567);
    for (const Case& k : {
             Case{Span(0, 0, 2, 5, 0), R"(hh\:mm\:ss)", "00:02:05"},
             Case{Span(0, 23, 59, 59, 9999999), R"(hh\:mm\:ss)", "23:59:59"},
             Case{Span(1, 2, 3, 4, 0), R"(hh\:mm\:ss)", "02:03:04"}, // days are not folded into hours
             Case{Span(0, 0, 7, 9, 0), R"(mm\:ss)", "07:09"},
             Case{sample, R"(d\.hh\:mm\:ss)", "3.04:05:06"},
             Case{Span(123, 0, 0, 0, 0), "d", "123"},
             Case{sample, "dd", "03"},
             Case{sample, "dddd", "0003"},
             Case{sample, R"(h\ m\ s)", "4 5 6"},
             Case{sample, "%h", "4"},
             Case{sample, "f", "1"},
             Case{sample, "ff", "12"},
             Case{sample, "fff", "123"},
             Case{sample, "fffffff", "1234567"},
             Case{Span(0, 0, 0, 0, 9), "fff", "000"}, // truncated, never rounded up
             Case{sample, R"(ss\.fff)", "06.123"},
             Case{sample, "hh'h 'mm\"m\"", "04h 05m"},
             Case{sample, "", ""},
         }) {
        EXPECT_EQ(FormatTimeSpan(TimeSpan{k.ticks}, k.format), k.expected) << k.format;
    }
}

TEST(FormatTimeSpan, NegativeSpanShowsItsMagnitude) {
    EXPECT_EQ(FormatTimeSpan(TimeSpan{-Span(0, 1, 2, 3, 0)}, R"(hh\:mm\:ss)"), "01:02:03");
    // Five million ticks are half a second, so the span is minus 1.5 seconds and the sign is
    // dropped.
    EXPECT_EQ(FormatTimeSpan(TimeSpan{-Span(0, 0, 0, 1, 5000000)}, R"(s\.f)"), "1.5");
    // The most negative span has no positive twin in 64 bits.
    EXPECT_EQ(FormatTimeSpan(TimeSpan{std::numeric_limits<std::int64_t>::min()}, "dddddddd"), "10675199");
}

TEST(FormatTimeSpan, RejectsFormatsItCannotHonourAndNamesThem) {
    // The limits are two letters for hours, minutes and seconds, seven for fractions and eight for
    // days. Separators such as a colon, dot or space must be escaped or quoted, and an open quote,
    // a trailing backslash or a lone percent sign is an error.
    for (const char* format : {"hh:mm:ss", "hhh", "sss", "mmm", "ffffffff", "ddddddddd", "FF", "t", "hh\\",
                               "'open", "\"open", "%", "%%h", "hh.mm", "h m"}) {
        try {
            FormatTimeSpan(TimeSpan{Span(0, 1, 2, 3, 0)}, format);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << "accepted " << format;
        } catch (const std::invalid_argument& error) {
            // The message must hold the whole format between double quotes, so the faulty text can
            // be found from the error alone.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + format + "\""), std::string::npos)
                << error.what();
        }
    }
}
