#include "alarm/StartGate.h"

#include <utility>

namespace pimbrel {

bool StartGate::open(std::shared_ptr<StopEvent> stop)
{
    {
        const std::lock_guard lock(mutex_);
        if (closed_ || stop_)
            return false;
        stop_ = std::move(stop);
    }
    changed_.notify_all();
    return true;
}

void StartGate::close()
{
    {
        const std::lock_guard lock(mutex_);
        if (stop_)
            return;
        closed_ = true;
    }
    changed_.notify_all();
}

std::shared_ptr<StopEvent> StartGate::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || stop_; });
    return stop_;
}

} // namespace pimbrel
