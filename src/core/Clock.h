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

// A clock that only moves when told to.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(double start = 1000.0) : now_(start) {}
    double now() const override { return now_; }
    void set(double t) { now_ = t; }
    void advance(double dt) { now_ += dt; }

private:
    double now_;
};

} // namespace pimbrel
