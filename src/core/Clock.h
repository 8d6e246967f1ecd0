#pragma once

namespace pimbrel {

// The one source of time: seconds on a monotonic clock that keeps counting
// while the machine sleeps. Tests hand in a fake.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;

    // The process-wide system clock.
    static const Clock& system();
};

} // namespace pimbrel
