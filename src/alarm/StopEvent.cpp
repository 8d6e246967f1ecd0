/*
 * A mutex guards the flag, and set() wakes all waiters.
 */
#include "alarm/StopEvent.h"

#include <chrono>

namespace pimbrel {

void StopEvent::set()
{
    {
        const std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

bool StopEvent::is_set() const
{
    const std::lock_guard lock(mutex_);
    return set_;
}

bool StopEvent::wait(double seconds)
{
    std::unique_lock lock(mutex_);
    // The predicate sends spurious wake-ups back to waiting.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return set_; });
}

} // namespace pimbrel
