#pragma once

#include "alarm/Beeper.h"
#include "alarm/StopEvent.h"
#include "alarm/WaitClock.h"
#include "core/ThreadOwner.h"

#include <memory>

namespace pimbrel {

// Seconds after the start of a run during which new cycles may begin.
inline constexpr int ALARM_TIMEOUT_SEC = 60;

// Plays the alarm figure on a background thread until stopped or until the
// timeout. Used from the event-loop thread only; never waits for the sound.
class AlarmPlayer
{
public:
    AlarmPlayer();
    // The runs' threads are kept by `threads`.
    AlarmPlayer(BeeperFactory make_beeper, std::shared_ptr<WaitClock> clock,
                ThreadOwner& threads = ThreadOwner::process());
    ~AlarmPlayer();
    AlarmPlayer(const AlarmPlayer&) = delete;
    AlarmPlayer& operator=(const AlarmPlayer&) = delete;

    // Ends any earlier run and starts a new one; returns at once.
    void start();
    // Ends the current run, if any; a tone already sounding plays to its end.
    void stop();

private:
    // The body of a run's thread. It holds a share of all it touches, so it
    // may outlive the player and run on while the process exits.
    static void run_thread(const std::shared_ptr<StopEvent>& stop, const BeeperFactory& make_beeper,
                           const std::shared_ptr<WaitClock>& clock);

    BeeperFactory make_beeper_;
    std::shared_ptr<WaitClock> clock_;
    ThreadOwner& threads_;
    // Nobody waits for a run: this event is all that reaches it.
    std::shared_ptr<StopEvent> stop_ = std::make_shared<StopEvent>();
};

} // namespace pimbrel
