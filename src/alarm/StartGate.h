#pragma once

#include "alarm/StopEvent.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace pimbrel {

// Where a thread started ahead of an alarm waits for the alarm's start. A
// thread already waiting wakes in a fraction of the time a new one takes to
// be first scheduled on a busy machine: milliseconds, at the deadline. The
// gate also carries the moment the alarm is expected, so that the thread
// can queue the first tone for it.
class StartGate
{
public:
    // Hands the run its stop event; false when the gate was closed first.
    bool open(std::shared_ptr<StopEvent> stop);
    // Sends the waiting thread away without a run.
    void close();
    // The moment the alarm is expected, on the run's clock, or none.
    void aim(std::optional<double> at);

    struct View
    {
        std::shared_ptr<StopEvent> stop; // set once the gate has opened
        bool closed = false;
        std::optional<double> aim;
        // Set at the gate's next change, for a timed wait on the run's clock.
        std::shared_ptr<StopEvent> changed;
    };
    // What the gate holds now.
    View look();
    // Waits until the gate changes from what `seen` showed.
    void wait_change(const View& seen);

private:
    void changed(); // with the mutex held

    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<StopEvent> stop_;
    bool closed_ = false;
    std::optional<double> aim_;
    std::shared_ptr<StopEvent> change_ = std::make_shared<StopEvent>();
};

} // namespace pimbrel
