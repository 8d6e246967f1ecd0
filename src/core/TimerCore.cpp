#include "core/TimerCore.h"

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// A time left within this of a whole second reads as that second.
constexpr double DISPLAY_EPSILON = 1e-6;

} // namespace

TimerCore::TimerCore(const Clock& clock, double minutes) : clock_(clock)
{
    apply_minutes(minutes);
}

int TimerCore::clamp(double minutes)
{
    // Limit before converting: a cast of NaN or an out-of-range double is undefined.
    if (std::isnan(minutes))
        return MIN_MINUTES;
    const double whole = std::trunc(minutes);
    return static_cast<int>(std::clamp(whole, double{MIN_MINUTES}, double{MAX_MINUTES}));
}

double TimerCore::remaining_seconds() const
{
    const double left = running() ? deadline_ - clock_.now() : remaining_;
    return std::max(left, 0.0);
}

long long TimerCore::display_seconds() const
{
    const double up = std::ceil(remaining_seconds() - DISPLAY_EPSILON);
    return std::max(static_cast<long long>(up), 0LL);
}

double TimerCore::fraction() const
{
    if (total <= 0)
        return 0.0;
    return std::clamp(remaining_seconds() / total, 0.0, 1.0);
}

void TimerCore::apply_minutes(double minutes)
{
    set_minutes = clamp(minutes);
    total = set_minutes * 60;
    remaining_ = total;
    deadline_ = 0.0;
    state = "idle";
}

void TimerCore::adjust_minutes(int delta)
{
    // In double so that a huge delta cannot overflow before it is clamped.
    apply_minutes(static_cast<double>(set_minutes) + delta);
}

bool TimerCore::start()
{
    if (running())
        return false;
    const double left = remaining_seconds();
    if (left <= 0.0)
        return false;
    deadline_ = clock_.now() + left;
    state = "running";
    return true;
}

void TimerCore::pause()
{
    if (!running())
        return;
    remaining_ = remaining_seconds();
    state = "paused";
}

bool TimerCore::toggle()
{
    if (running()) {
        pause();
        return true;
    }
    return start();
}

void TimerCore::reset()
{
    remaining_ = total;
    deadline_ = 0.0;
    state = "idle";
}

bool TimerCore::poll()
{
    if (!running() || remaining_seconds() > 0.0)
        return false;
    remaining_ = 0.0;
    state = "finished";
    return true;
}

} // namespace pimbrel
