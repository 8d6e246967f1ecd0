/*
 * Hands out one stateless clock object, built on first use, whose readings come straight from
 * os::monotonic_seconds.
 */
#include "core/Clock.h"

#include "core/os.h"

namespace pimbrel {

namespace {

class SystemClock final : public Clock
{
public:
    double now() const override { return os::monotonic_seconds(); }
};

} // namespace

const Clock& Clock::system()
{
    static const SystemClock clock;
    return clock;
}

} // namespace pimbrel
