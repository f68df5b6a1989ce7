/*
 * Checks calendar arithmetic, the text form of dates and the two clocks. DateTime converts to and
 * from seconds since 1970, formatting and parsing must undo each other, and the clocks hand out
 * DateTime values that can be set. The fixed clock moves only through advance() and set(), so its
 * results are exact, while the system clock is checked within a tolerance.
 */
#include "engine/core/clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using eng::DateTime;

TEST(Clock, KnownDatesToSecondsAndWeekday) {
    struct Case { DateTime t; int64_t seconds; int weekday; };
    // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4. The dates cover a leap day
    // in 2000, the days after February in 1900 and 2100, which have no 29 February, and -1, which
    // must become the last second of 1969 rather than round towards zero.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0, 4},
        {{2000, 2, 29, 12, 0, 0}, 951825600, 2},
        {{2026, 12, 23, 15, 42, 12}, 1798040532, 3},
        {{1969, 12, 31, 23, 59, 59}, -1, 3},
        {{1900, 3, 1, 0, 0, 0}, -2203891200, 4},
        {{2100, 3, 1, 0, 0, 0}, 4107542400, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.toSeconds(), c.seconds) << eng::formatDateTime(c.t);
        EXPECT_EQ(DateTime::fromSeconds(c.seconds), c.t) << c.seconds;
        EXPECT_EQ(c.t.dayOfWeek(), c.weekday) << eng::formatDateTime(c.t);
    }
}

TEST(Clock, SecondsRoundTripOverManyDays) {
    // Each step is 37 days and 1197 seconds, so the time of day shifts along with the date. The
    // range runs from about 1811 to 2128, on both sides of 1970.
    for (int64_t s = -5'000'000'000; s < 5'000'000'000; s += 86'399 * 37 + 1234) {
        const DateTime t = DateTime::fromSeconds(s);
        ASSERT_EQ(t.toSeconds(), s);
        ASSERT_EQ(eng::parseDateTime(eng::formatDateTime(t)), t) << s;
    }
}

TEST(Clock, FormatAndParseValidate) {
    EXPECT_EQ(eng::formatDateTime({2026, 1, 5, 7, 8, 9}), "2026-01-05T07:08:09");
    EXPECT_EQ(eng::parseDateTime("2026-01-05T07:08:09"), (DateTime{2026, 1, 5, 7, 8, 9}));
    EXPECT_EQ(eng::parseDateTime("2024-02-29T00:00:00"), (DateTime{2024, 2, 29, 0, 0, 0}));
    // Each text breaks a rule: a missing part, a wrong separator, a field out of range, a day its
    // month lacks, a missing leading zero, a stray letter, or extra characters before or after.
    for (const char* bad : {"", "2026-01-05", "2026-01-05 07:08:09", "2026-13-01T00:00:00",
                            "2026-00-01T00:00:00", "2025-02-29T00:00:00", "2026-04-31T00:00:00",
                            "2026-01-05T24:00:00", "2026-01-05T23:60:00", "2026-01-05T23:59:60",
                            "2026-1-05T07:08:09", "2026-01-05T07:08:09Z", "20a6-01-05T07:08:09",
                            " 2026-01-05T07:08:09"})
        EXPECT_EQ(eng::parseDateTime(bad), std::nullopt) << bad;
}

TEST(Clock, FixedClockMovesOnlyWhenTold) {
    eng::FixedClock clock({2026, 12, 31, 23, 59, 59});
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), (DateTime{2026, 12, 31, 23, 59, 59}));
    // The first half second must be remembered though now() did not show it; the second one
    // completes a full second and carries through to the year.
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
    clock.set({2026, 6, 1, 8, 0, 0});
    // 30 days in seconds; June has 30 days, so the clock lands on 1 July at the same hour.
    clock.advance(3600 * 24 * 30);
    EXPECT_EQ(clock.now(), (DateTime{2026, 7, 1, 8, 0, 0}));
}

TEST(Clock, SystemClockSetShiftsIt) {
    eng::SystemClock clock;
    clock.set({2030, 1, 1, 0, 0, 0});
    // The clock keeps running after set(), so up to two seconds may pass before it is read.
    const int64_t delta = clock.now().toSeconds() - DateTime{2030, 1, 1, 0, 0, 0}.toSeconds();
    EXPECT_GE(delta, 0);
    EXPECT_LE(delta, 2);
}

}  // namespace
