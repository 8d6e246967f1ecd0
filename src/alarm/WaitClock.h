#pragma once

#include <memory>

namespace pimbrel {

class StopEvent;

// Time as an alarm run sees it: a monotonic clock and timed waits on its stop
// event. Tests hand in a fake that moves time without sleeping.
class WaitClock
{
public:
    virtual ~WaitClock() = default;
    virtual double now() = 0;
    // True when the wait ended because `stop` was set.
    virtual bool wait(StopEvent& stop, double seconds) = 0;

    // Real time, one object for all: a run holds a share of it, as it may
    // still run while the process exits.
    static std::shared_ptr<WaitClock> system();
};

} // namespace pimbrel
