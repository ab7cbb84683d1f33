// Calendar conversions for DateTime (days-from-civil, after H. Hinnant's public-domain algorithm).
#include "platform/engine/date_time.h"

#include <fmt/format.h>

namespace {

// Days from 0001-01-01 to the given civil date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 gives era -1, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March to February become months 0 to 11. December is 9, so 23 December gives (153 * 9 + 2) /
    // 5 = 275, plus 22, day 297.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr std::int64_t daysTo0001 = 306; // 0000-03-01 .. 0001-01-01
    return era * 146097 + static_cast<std::int64_t>(doe) - daysTo0001;
}

// Inverse of DaysFromCivil: day 0 becomes 306 after the shift, which gives yoe 0, mp 10 and so 1
// January of year 1.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 306;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives 399, where it would otherwise give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

} // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                int millisecond) {
    // Fields are not range-checked; the time parts are simply summed, so hour 24 lands on midnight
    // of the next day.
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return {days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond};
}

DateTime::Calendar DateTime::ToCalendar() const {
    Calendar c{};
    const std::int64_t days = Ticks / TimeSpan::TicksPerDay;
    const std::int64_t rest = Ticks % TimeSpan::TicksPerDay;
    CivilFromDays(days, c.Year, c.Month, c.Day);
    c.Hour = static_cast<int>(rest / TimeSpan::TicksPerHour);
    c.Minute = static_cast<int>(rest / TimeSpan::TicksPerMinute % 60);
    c.Second = static_cast<int>(rest / TimeSpan::TicksPerSecond % 60);
    c.Millisecond = static_cast<int>(rest / TimeSpan::TicksPerMillisecond % 1000);
    return c;
}

std::string DateTime::ToIsoString() const {
    const Calendar c = ToCalendar();
    // Taken from the ticks because Calendar stops at milliseconds and would lose the last four
    // digits.
    const std::int64_t fraction = Ticks % TimeSpan::TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.Year, c.Month, c.Day, c.Hour, c.Minute,
                       c.Second, fraction);
}
