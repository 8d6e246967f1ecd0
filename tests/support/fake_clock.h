#pragma once

#include "core/Clock.h"

namespace pimbrel {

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
