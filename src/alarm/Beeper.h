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

    // Queues `hz` for `ms` milliseconds to begin `lead` seconds from now,
    // however late this thread runs then; false when this beeper cannot, and
    // then nothing is queued. The tone is passed on in parts by feed_cued()
    // and finish_cued(), or dropped with drop_cued(), before another is played.
    virtual bool cue(double /*hz*/, int /*ms*/, double /*lead*/) { return false; }
    // Passes on the next part of the queued tone, waiting for room no longer
    // than a part lasts; false once all of it has been passed on.
    virtual bool feed_cued() { return false; }
    // Passes on the rest and returns when the tone has been heard; false when
    // it could not be.
    virtual bool finish_cued() { return false; }
    // Drops what has not been heard of the queued tone.
    virtual void drop_cued() {}
};

// Makes a beeper for one alarm run, on that run's thread.
using BeeperFactory = std::function<std::shared_ptr<Beeper>()>;

// The beeper of this platform, or nullptr when the program was built without one.
std::shared_ptr<Beeper> make_platform_beeper();

} // namespace pimbrel
