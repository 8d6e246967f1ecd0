#include "alarm/StopEvent.h"

#include <chrono>

namespace pimbrel {

void StopEvent::set()
{
    {
        const std::lock_guard lock(_mutex);
        _set = true;
    }
    _changed.notify_all();
}

bool StopEvent::is_set() const
{
    const std::lock_guard lock(_mutex);
    return _set;
}

bool StopEvent::wait(double seconds)
{
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _set; });
}

} // namespace pimbrel
