// Time-span formatting over the magnitude of the span, in ticks.
#include "platform/engine/time_span_format.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>

namespace {

// Expands a format string in one pass from left to right. FormatTimeSpan first splits the
// magnitude of the span into days, hours, minutes, seconds and a fraction, then copies literals
// and replaces each run of a specifier letter with its padded number. Malformed input ends in
// Reject, which throws, so no partial text is returned.
[[noreturn]] void Reject(std::string_view format, std::string_view why) {
    throw std::invalid_argument(fmt::format("FormatTimeSpan: format \"{}\" {}", format, why));
}

// Needs a valid position, and then returns at least 1, which keeps the main loop moving. For
// "hh\:mm" at position 0 it returns 2.
std::size_t RunLength(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) {
        ++end;
    }
    return end - at;
}

} // namespace

std::string FormatTimeSpan(TimeSpan span, std::string_view format) {
    // Unsigned, so the most negative span still has a magnitude.
    const std::uint64_t ticks =
        span.Ticks < 0 ? 0 - static_cast<std::uint64_t>(span.Ticks) : static_cast<std::uint64_t>(span.Ticks);
    const auto perSecond = static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);
    const std::uint64_t days = ticks / static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    // The remainder drops what the larger unit already holds: 93784 seconds give 1 day, 26 % 24 =
    // 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
    const std::uint64_t hours = ticks / static_cast<std::uint64_t>(TimeSpan::TicksPerHour) % 24;
    const std::uint64_t minutes = ticks / static_cast<std::uint64_t>(TimeSpan::TicksPerMinute) % 60;
    const std::uint64_t seconds = ticks / perSecond % 60;
    const std::uint64_t fraction = ticks % perSecond;

    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\\') {
            if (i + 1 >= format.size()) {
                Reject(format, "ends with a lone backslash");
            }
            out += format[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) {
                Reject(format, fmt::format("has an unclosed {} quote at position {}", c, i));
            }
            // Copied as it stands: a backslash or the other kind of quote has no special meaning
            // in here.
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '%') {
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                Reject(format, fmt::format("has '%' at position {} without a specifier after it", i));
            }
            // Skips only the percent sign; the next pass handles the character after it, so "%h"
            // prints the same as "h".
            ++i;
            continue;
        }
        const std::size_t count = RunLength(format, i);
        const auto width = static_cast<int>(count);
        switch (c) {
        case 'd':
            if (count > 8) {
                Reject(format, "has more than 8 d's");
            }
            // The width pads but never cuts: 123 days under "dd" still print as 123.
            out += fmt::format("{:0{}}", days, width);
            break;
        case 'h':
        case 'm':
        case 's': {
            if (count > 2) {
                Reject(format, fmt::format("has {} {}'s in a row (at most 2)", count, c));
            }
            const std::uint64_t value = c == 'h' ? hours : c == 'm' ? minutes : seconds;
            out += fmt::format("{:0{}}", value, width);
            break;
        }
        case 'f': {
            if (count > 7) {
                Reject(format, "has more than 7 f's");
            }
            std::uint64_t scale = 1;
            // Treats the fraction as seven digits and divides away those not asked for. For "ff"
            // the scale reaches 100000, so 1234567 becomes 12; for "fff" a fraction of 50000
            // becomes 5 and prints as 005.
            for (std::size_t k = count; k < 7; ++k) {
                scale *= 10;
            }
            out += fmt::format("{:0{}}", fraction / scale, width);
            break;
        }
        default:
            Reject(format, fmt::format("has the unknown specifier '{}' at position {}", c, i));
        }
        i += count;
    }
    return out;
}
