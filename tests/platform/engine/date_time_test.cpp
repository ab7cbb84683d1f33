// Calendar round trips of DateTime.
#include "platform/engine/date_time.h"

#include <gtest/gtest.h>

// Checks that splitting a DateTime into calendar fields and building it back agree, first at the
// smallest value, then over fixed dates and known tick counts.
TEST(DateTime, MinValueIsYearOne) {
    const DateTime::Calendar c = DateTime::MinValue().ToCalendar();
    EXPECT_EQ(c.Year, 1);
    EXPECT_EQ(c.Month, 1);
    EXPECT_EQ(c.Day, 1);
}

TEST(DateTime, CalendarRoundTripKeepsEveryTick) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // The cases cover a leap day at its last millisecond, the Unix epoch, and a late date in year
    // 9999.
    for (const Case& k : {Case{2026, 12, 23, 6, 42, 44, 123}, Case{2024, 2, 29, 23, 59, 59, 999},
                          Case{1970, 1, 1, 0, 0, 0, 0}, Case{9999, 12, 31, 12, 0, 0, 1}}) {
        const DateTime t = DateTime::FromCalendar(k.y, k.mo, k.d, k.h, k.mi, k.s, k.ms);
        const DateTime::Calendar c = t.ToCalendar();
        EXPECT_EQ(c.Year, k.y);
        EXPECT_EQ(c.Month, k.mo);
        EXPECT_EQ(c.Day, k.d);
        EXPECT_EQ(c.Hour, k.h);
        EXPECT_EQ(c.Minute, k.mi);
        EXPECT_EQ(c.Second, k.s);
        EXPECT_EQ(c.Millisecond, k.ms);
    }
    // The Unix epoch is 62135596800 seconds after year 1.
    EXPECT_EQ(DateTime::FromCalendar(1970, 1, 1).Ticks, 621355968000000000LL);
    // One second is 10000000 ticks, so the 1234567 ticks past the epoch print as seven decimals,
    // .1234567.
    EXPECT_EQ((DateTime{621355968001234567LL}).ToIsoString(), "1970-01-01T00:00:00.1234567");
}
