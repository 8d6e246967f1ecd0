#include "alarm/WaitClock.h"

#include "alarm/StopEvent.h"
#include "core/os.h"

namespace pimbrel {

namespace {

class SystemWaitClock final : public WaitClock
{
public:
    // Not Clock::system(): that object is a static and may be destroyed while
    // a detached run still reads it at process exit.
    double now() override { return os::monotonic_seconds(); }
    bool wait(StopEvent& stop, double seconds) override { return stop.wait(seconds); }
};

} // namespace

std::shared_ptr<WaitClock> WaitClock::system() { return std::make_shared<SystemWaitClock>(); }

} // namespace pimbrel
