// Calendar date-time and time span with 100 ns ticks counted from 0001-01-01 00:00:00, so a stored
// moment keeps its full precision and the zero value is the minimum date.
#pragma once

#include <cstdint>
#include <string>

// Holds durations and moments as plain 64-bit tick counts, so comparing and adding them is exact
// integer work. The factories turn floating-point units into ticks, and DateTime's Add methods go
// through them. A DateTime plus a TimeSpan gives a DateTime, and the difference of two DateTimes
// gives a TimeSpan. Calendar fields exist only at the edges, in FromCalendar, ToCalendar and
// ToIsoString.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t Ticks = 0;

    // The cast drops any part of a tick, toward zero: 1.5 ms is 15,000 ticks, while 0.00005 ms is
    // 0.
    static constexpr TimeSpan FromMilliseconds(double ms) {
        return {static_cast<std::int64_t>(ms * static_cast<double>(TicksPerMillisecond))};
    }
    static constexpr TimeSpan FromSeconds(double seconds) {
        return {static_cast<std::int64_t>(seconds * static_cast<double>(TicksPerSecond))};
    }

    // Converted to double, so spans beyond 2^53 ticks, about 28 years, may be rounded.
    constexpr double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    // Days is the whole count, while the getters below give the remainder within the next larger
    // unit: 90,061 seconds reads as 1 day, 1 hour, 1 minute, 1 second. In a negative span the
    // parts are negative or zero.
    constexpr std::int64_t Days() const { return Ticks / TicksPerDay; }
    constexpr int Hours() const { return static_cast<int>((Ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((Ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((Ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((Ticks / TicksPerMillisecond) % 1000); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return {Ticks + o.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {Ticks - o.Ticks}; }
};

struct DateTime {
    std::int64_t Ticks = 0;

    static constexpr DateTime MinValue() { return {0}; }

    // Proleptic Gregorian calendar; month and day are 1-based.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 int millisecond = 0);
    // Stops at whole milliseconds, so a trip through ToCalendar and FromCalendar drops the finer
    // ticks.
    struct Calendar {
        int Year, Month, Day, Hour, Minute, Second, Millisecond;
    };
    Calendar ToCalendar() const;

    // "2026-12-23T06:42:44.1234567": every tick kept, for dumps and logs.
    std::string ToIsoString() const;

    DateTime AddSeconds(double seconds) const { return {Ticks + TimeSpan::FromSeconds(seconds).Ticks}; }
    DateTime AddMilliseconds(double ms) const { return {Ticks + TimeSpan::FromMilliseconds(ms).Ticks}; }

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr DateTime operator+(TimeSpan span) const { return {Ticks + span.Ticks}; }
    constexpr TimeSpan operator-(DateTime o) const { return {Ticks - o.Ticks}; }
};
