#pragma once
// The wall clock in local time. The world moves it with game time each frame;
// tests and the harness set it ("--now", "clock TIME", "clock +S").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A local date-time, to the second (plus a fraction for the running clock).
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01T00:00:00 of this local calendar (no zone applied).
    int64_t toSeconds() const;
    static DateTime fromSeconds(int64_t seconds);
    int dayOfWeek() const;   // 0 = Sunday … 6 = Saturday
    bool operator==(const DateTime&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS"
std::string formatDateTime(const DateTime& t);
std::optional<DateTime> parseDateTime(std::string_view text);

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime now() const = 0;
    // Called by the world every frame with the frame's dt.
    virtual void advance(double seconds) = 0;
    virtual void set(const DateTime& t) = 0;
};

// Starts at a given time and moves only with advance()/set(): the harness and tests.
class FixedClock final : public WallClock {
public:
    explicit FixedClock(const DateTime& start);
    DateTime now() const override;
    void advance(double seconds) override;
    void set(const DateTime& t) override;

private:
    double seconds_;
};

// The system's local time; set() shifts it by an offset.
class SystemClock final : public WallClock {
public:
    DateTime now() const override;
    void advance(double) override {}
    void set(const DateTime& t) override;

private:
    int64_t offset_ = 0;
};

}  // namespace eng
