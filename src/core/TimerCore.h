#pragma once

#include "core/Clock.h"

#include <string_view>

namespace pimbrel {

inline constexpr int MIN_MINUTES = 0;
inline constexpr int MAX_MINUTES = 99;
inline constexpr int DEFAULT_MINUTES = 5;

enum class TimerState { Idle, Running, Paused, Finished };

// "idle", "running", "paused" or "finished".
std::string_view state_name(TimerState state);

// The countdown: a pure state machine over a monotonic clock. The time left
// is worked out from a deadline at every query, so polling never adds drift.
class TimerCore
{
public:
    explicit TimerCore(const Clock& clock, double minutes = DEFAULT_MINUTES);

    static int clamp(double minutes);

    TimerState state() const { return state_; }
    bool running() const { return state_ == TimerState::Running; }
    int set_minutes() const { return set_minutes_; }
    // Seconds of the set time: always set_minutes() * 60.
    int total() const { return total_; }
    // When the time runs out; meaningful while running.
    double deadline() const { return deadline_; }

    double remaining_seconds() const { return remaining_at(clock_.now()); }
    long long display_seconds() const { return display_seconds_at(clock_.now()); }
    double fraction() const { return fraction_at(clock_.now()); }
    // The same at the clock reading `now`, for a caller that reads the clock
    // once for several of them.
    double remaining_at(double now) const;
    long long display_seconds_at(double now) const;
    double fraction_at(double now) const;

    void apply_minutes(double minutes);
    void adjust_minutes(int delta);
    bool start() { return start_at(clock_.now()); }
    void pause() { pause_at(clock_.now()); }
    bool toggle() { return toggle_at(clock_.now()); }
    bool start_at(double now);
    void pause_at(double now);
    // Pauses a running countdown, else starts it; false when there is no
    // time left to start.
    bool toggle_at(double now);
    void reset();
    bool poll() { return poll_at(clock_.now()); }
    bool poll_at(double now);

private:
    const Clock& clock_;
    int set_minutes_ = DEFAULT_MINUTES;
    int total_ = DEFAULT_MINUTES * 60;
    double remaining_ = 0.0;
    double deadline_ = 0.0;
    TimerState state_ = TimerState::Idle;
};

} // namespace pimbrel
