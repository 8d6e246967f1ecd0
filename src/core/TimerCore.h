#pragma once

#include "core/Clock.h"

#include <string>

namespace pimbrel {

inline constexpr int MIN_MINUTES = 0;
inline constexpr int MAX_MINUTES = 99;
inline constexpr int DEFAULT_MINUTES = 5;

// The countdown: a pure state machine over a monotonic clock. The time left
// is worked out from a deadline at every query, so polling never adds drift.
class TimerCore
{
public:
    explicit TimerCore(const Clock& clock, double minutes = DEFAULT_MINUTES);

    static int clamp(double minutes);

    bool running() const { return state == "running"; }
    double remaining_seconds() const;
    long long display_seconds() const;
    double fraction() const;
    // When the time runs out; meaningful while running.
    double deadline() const { return deadline_; }

    void apply_minutes(double minutes);
    void adjust_minutes(int delta);
    bool start();
    void pause();
    bool toggle();
    void reset();
    bool poll();

    int set_minutes = DEFAULT_MINUTES;
    int total = DEFAULT_MINUTES * 60;
    std::string state = "idle";

private:
    const Clock& clock_;
    double remaining_ = 0.0;
    double deadline_ = 0.0;
};

} // namespace pimbrel
