#pragma once

#include <functional>
#include <memory>

namespace pimbrel {

// The platform's way of sounding a tone.
class Beeper
{
public:
    virtual ~Beeper() = default;
    // Sounds `hz` for `ms` milliseconds and returns when it has been heard;
    // false when the tone could not be played.
    virtual bool play(double hz, int ms) = 0;
};

// Makes a beeper for one alarm run, on that run's thread.
using BeeperFactory = std::function<std::shared_ptr<Beeper>()>;

// The beeper of this platform, or nullptr when the program was built without one.
std::shared_ptr<Beeper> make_platform_beeper();

} // namespace pimbrel
