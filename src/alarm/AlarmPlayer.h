#pragma once

#include "alarm/Beeper.h"
#include "alarm/BeeperSlot.h"
#include "alarm/StartGate.h"
#include "alarm/StopEvent.h"
#include "alarm/WaitClock.h"
#include "core/ThreadOwner.h"

#include <memory>
#include <optional>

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

    // Makes the beeper on a thread of its own, ahead of the next start, so
    // that the first tone need not wait for the sound to connect; that
    // thread then waits to play the next start's run, which need not wait
    // for a new thread either. A start that comes while the beeper is being
    // made waits for it. Once made, or found impossible, the beeper is kept
    // until release(). Returns at once.
    //
    // With `lead`, the seconds until the start is expected, the first tone
    // is queued shortly before then to sound at that moment, whether or not
    // the start comes in time; called again with a lead that moves the
    // moment, it is queued afresh.
    void prepare(std::optional<double> lead = std::nullopt);
    // The start expected at the moment prepare() was given will not come
    // then: a tone queued for it is dropped.
    void call_off();
    // Lets the prepared beeper go, once a run using it has ended; a start
    // without one makes its own. Returns at once.
    void release();
    bool prepared() const { return prepared_; }

private:
    // The body of a run's thread. It holds a share of all it touches, so it
    // may outlive the player and run on while the process exits.
    // `cued`: the first tone was queued ahead by await_start().
    static void run_thread(const std::shared_ptr<StopEvent>& stop, const BeeperFactory& make_beeper,
                           const std::shared_ptr<WaitClock>& clock, const std::shared_ptr<BeeperSlot>& slot,
                           bool cued = false);
    struct Start
    {
        std::shared_ptr<StopEvent> stop; // null when the gate was closed
        bool cued = false;
    };
    // After a start has taken the prepared thread, another waits for the
    // next start at `at` with the beeper the slot keeps.
    void wait_with_kept_beeper(double at);
    // The prepared thread's wait for the start, queuing the first tone for
    // the moment the gate is aimed at.
    static Start await_start(StartGate& gate, Beeper* beeper, WaitClock& clock);
    // Plays until stopped or until the timeout; false when a tone failed.
    static bool play_figure(StopEvent& stop, Beeper& beeper, WaitClock& clock, bool cued);

    BeeperFactory make_beeper_;
    std::shared_ptr<WaitClock> clock_;
    ThreadOwner& threads_;
    // Nobody waits for a run: this event is all that reaches it.
    std::shared_ptr<StopEvent> stop_ = std::make_shared<StopEvent>();
    const std::shared_ptr<BeeperSlot> slot_ = std::make_shared<BeeperSlot>();
    // Where the thread that prepare() started waits for the next start.
    std::shared_ptr<StartGate> gate_;
    bool prepared_ = false;
    // The moment the gate was last aimed at, on clock_.
    std::optional<double> aimed_;
};

} // namespace pimbrel
