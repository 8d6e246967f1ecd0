#pragma once

#include <condition_variable>
#include <mutex>

namespace pimbrel {

// A one-way flag that a thread can wait on with a time limit. Once set it
// stays set; every alarm run gets a fresh one.
class StopEvent
{
public:
    void set();
    bool is_set() const;

    // Waits at most `seconds`; true when the event is set (at once if it
    // already is), false when the time ran out.
    bool wait(double seconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

} // namespace pimbrel
