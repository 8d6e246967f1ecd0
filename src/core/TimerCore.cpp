/*
 * Keeps the countdown as a state and two forms of the time left: the deadline counts while
 * running, `remaining_` otherwise. start_at turns the remaining time into a deadline and pause_at
 * turns it back, so a pause uses up no time. Only poll_at moves to Finished; until it is called, a
 * countdown past its deadline stays Running with zero left.
 */
#include "core/TimerCore.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pimbrel {

namespace {

// A time left within this of a whole second reads as that second.
constexpr double DISPLAY_EPSILON = 1e-6;

} // namespace

std::string_view state_name(TimerState state)
{
    switch (state) {
    case TimerState::Idle:
        return "idle";
    case TimerState::Running:
        return "running";
    case TimerState::Paused:
        return "paused";
    case TimerState::Finished:
        return "finished";
    }
    return "idle";
}

TimerCore::TimerCore(const Clock& clock, double minutes) : clock_(clock) { apply_minutes(minutes); }

int TimerCore::clamp(double minutes)
{
    // Limit before converting: a cast of NaN or an out-of-range double is undefined.
    if (std::isnan(minutes))
        return MIN_MINUTES;
    const double whole = std::trunc(minutes);
    return static_cast<int>(std::clamp(whole, double{MIN_MINUTES}, double{MAX_MINUTES}));
}

double TimerCore::remaining_at(double now) const
{
    const double left = running() ? deadline_ - now : remaining_;
    return std::max(left, 0.0);
}

long long TimerCore::display_seconds_at(double now) const
{
    // Rounds up, so 59.2 s left reads as 60; the epsilon keeps 59.0000005, a rounding error above
    // 59, from reading as 60 too.
    const double up = std::ceil(remaining_at(now) - DISPLAY_EPSILON);
    return std::max(static_cast<long long>(up), 0LL);
}

double TimerCore::fraction_at(double now) const
{
    // A set time of zero minutes is allowed, and dividing by it would give NaN.
    if (total_ <= 0)
        return 0.0;
    return std::clamp(remaining_at(now) / total_, 0.0, 1.0);
}

void TimerCore::apply_minutes(double minutes)
{
    set_minutes_ = clamp(minutes);
    total_ = set_minutes_ * 60;
    remaining_ = total_;
    deadline_ = 0.0;
    state_ = TimerState::Idle;
}

void TimerCore::adjust_minutes(int delta)
{
    // In double so that a huge delta cannot overflow before it is clamped.
    apply_minutes(static_cast<double>(set_minutes_) + delta);
}

bool TimerCore::start_at(double now)
{
    if (running())
        return false;
    // A paused countdown resumes with what it had left; a finished one holds zero and needs a
    // reset or new minutes first.
    const double left = remaining_at(now);
    if (left <= 0.0)
        return false;
    deadline_ = now + left;
    state_ = TimerState::Running;
    return true;
}

void TimerCore::pause_at(double now)
{
    if (!running())
        return;
    // Must come before the state changes, as remaining_at looks at the deadline only while
    // running.
    remaining_ = remaining_at(now);
    state_ = TimerState::Paused;
}

bool TimerCore::toggle_at(double now)
{
    if (running()) {
        pause_at(now);
        return true;
    }
    return start_at(now);
}

void TimerCore::reset()
{
    remaining_ = total_;
    deadline_ = 0.0;
    state_ = TimerState::Idle;
}

bool TimerCore::poll_at(double now)
{
    // The end is reported once per run: the state then leaves Running, and later polls stop here.
    if (!running() || remaining_at(now) > 0.0)
        return false;
    remaining_ = 0.0;
    state_ = TimerState::Finished;
    return true;
}

} // namespace pimbrel
