/*
 * Settles once, open or closed, by whichever call takes the mutex first; the aim may still move
 * afterwards.
 */
#include "alarm/StartGate.h"

#include <utility>

namespace pimbrel {

void StartGate::changed()
{
    // Wakes timed waits on views already handed out; a set event stays set, so the next change
    // needs a fresh one.
    change_->set();
    change_ = std::make_shared<StopEvent>();
    changed_.notify_all();
}

bool StartGate::open(std::shared_ptr<StopEvent> stop)
{
    const std::lock_guard lock(mutex_);
    if (closed_ || stop_)
        return false;
    stop_ = std::move(stop);
    changed();
    return true;
}

void StartGate::close()
{
    const std::lock_guard lock(mutex_);
    if (stop_ || closed_)
        return;
    closed_ = true;
    changed();
}

void StartGate::aim(std::optional<double> at)
{
    const std::lock_guard lock(mutex_);
    if (aim_ == at)
        return;
    aim_ = at;
    changed();
}

StartGate::View StartGate::look()
{
    const std::lock_guard lock(mutex_);
    return {stop_, closed_, aim_, change_};
}

void StartGate::wait_change(const View& seen)
{
    std::unique_lock lock(mutex_);
    // `seen` keeps its event alive, so no newer one can share its address; a change already made
    // ends the wait at once.
    changed_.wait(lock, [&] { return change_ != seen.changed; });
}

} // namespace pimbrel
