/*
 * Turns calendar dates into a plain count of seconds and back, and builds both clocks on that
 * count. Moving or setting a clock is then simple arithmetic, and the calendar rules stay in the
 * two day conversions. Text is checked field by field before it becomes a date.
 */
#include "engine/core/clock.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, so a leap day falls at its very end and January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March is month 0 here; (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. 1970-01-01 gives era 4 and day 135080 in it, 719468
    // together, so the result is 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, through the same March-based year; months 10 and 11 of it are
// January and February, which is why the year goes up by one again at the end.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds down where `/` rounds toward zero: second -1 must fall on day -1, at 23:59:59, not on day
// 0 with a negative time.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads `count` digits at `at`; -1 when any is not a digit.
int digits(std::string_view text, size_t at, size_t count) {
    // The caller makes sure that the range lies inside `text`.
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

int64_t localNowSeconds() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    // The local fields are counted as if they had no zone, so this differs from `t` by the zone's
    // offset.
    return d.toSeconds();
}

}  // namespace

int64_t DateTime::toSeconds() const {
    return daysFromCivil(year, month, day) * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

DateTime DateTime::fromSeconds(int64_t seconds) {
    const int64_t days = floorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int DateTime::dayOfWeek() const {
    const int64_t days = daysFromCivil(year, month, day);
    // For days before 1970 the first remainder can be as low as -6; adding 11 (4 + 7) keeps the
    // sum positive. Day -1 gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>((days % 7 + 11) % 7);   // 1970-01-01 was a Thursday (4)
}

std::string formatDateTime(const DateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    // The length is tested first, so every fixed index below is within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    DateTime t{digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2),
               digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
    // A field with a non-digit is -1 and fails its lower bound. The month is checked before
    // daysInMonth uses it as an index.
    if (t.year < 0 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

FixedClock::FixedClock(const DateTime& start) : seconds_(static_cast<double>(start.toSeconds())) {}

// floor, not a bare cast, so that times before 1970 round down too; the fraction stays in
// seconds_.
DateTime FixedClock::now() const { return DateTime::fromSeconds(static_cast<int64_t>(std::floor(seconds_))); }

void FixedClock::advance(double seconds) { seconds_ += seconds; }

void FixedClock::set(const DateTime& t) { seconds_ = static_cast<double>(t.toSeconds()); }

DateTime SystemClock::now() const { return DateTime::fromSeconds(localNowSeconds() + offset_); }

void SystemClock::set(const DateTime& t) { offset_ = t.toSeconds() - localNowSeconds(); }

}  // namespace eng
