#pragma once

#include "alarm/StopEvent.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace pimbrel {

// Where a thread started ahead of an alarm waits for the alarm's start. A
// thread already waiting wakes in a fraction of the time a new one takes to
// be first scheduled on a busy machine: milliseconds, at the deadline.
class StartGate
{
public:
    // Hands the run its stop event; false when the gate was closed first.
    bool open(std::shared_ptr<StopEvent> stop);
    // Sends the waiting thread away without a run.
    void close();
    // Waits until the gate opens or closes: the run's stop event, or null.
    std::shared_ptr<StopEvent> wait();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<StopEvent> stop_;
    bool closed_ = false;
};

} // namespace pimbrel
