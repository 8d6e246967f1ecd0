#include "alarm/WaitClock.h"

#include "alarm/StopEvent.h"
#include "core/os.h"

namespace pimbrel {

namespace {

class SystemWaitClock final : public WaitClock
{
public:
    // Not Clock::system(): a plain static, which may be destroyed at exit
    // while a run still reads it.
    double now() override { return os::monotonic_seconds(); }
    bool wait(StopEvent& stop, double seconds) override { return stop.wait(seconds); }
};

} // namespace

std::shared_ptr<WaitClock> WaitClock::system()
{
    static const std::shared_ptr<WaitClock> clock = std::make_shared<SystemWaitClock>();
    return clock;
}

} // namespace pimbrel
