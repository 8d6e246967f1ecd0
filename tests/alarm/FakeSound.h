#pragma once

#include "alarm/Beeper.h"
#include "alarm/StopEvent.h"
#include "alarm/WaitClock.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace pimbrel::test {

// What a run did, in order: a tone (value = Hz) or a wait (value = seconds),
// or, marked, what became of a tone queued ahead (value = Hz).
struct Step
{
    int run;
    bool tone;
    double value;
    std::int64_t at_ms;            // fake time when the step began
    bool stopped = false;          // a wait that ended because the event was set
    bool on_making_thread = false; // a tone played on the thread that made its beeper
    char queued = 0;               // 'Q' queued, 'R' refused, 'H' heard out, 'D' dropped
    double lead = 0;               // of a queued tone: seconds from its queuing to its start
};

// The beeper and clock of alarm runs, faked: time moves only by the tones and
// waits themselves, and a test can hold a run at a chosen tone or pause.
class FakeSound : public std::enable_shared_from_this<FakeSound>
{
public:
    static constexpr std::int64_t START_MS = 1'000'000;
    static constexpr int NONE = -1;

    // Settings, made before the first start. Runs count from 1, tones from 0.
    bool facility = true;
    int tone_ms = 160;
    int hold_run = NONE, hold_tone = NONE; // this tone blocks until release(), ten seconds at most
    bool hold_pauses = false;              // pauses wait on the real event for an hour
    bool hold_making = false;              // making a beeper blocks until release(), ten seconds at most
    int fail_run = NONE, fail_tone = NONE; // this tone reports failure
    bool queues = false;                   // the beeper can queue a tone ahead

    BeeperFactory factory();
    std::shared_ptr<WaitClock> clock();

    void advance(double seconds);
    void release();
    // Each waits at most ten seconds for its condition and says if it held.
    bool await_held();
    // `runs` beepers have been made.
    bool await_made(int runs);
    bool await_ended(int run);
    bool await_clock_gone(); // every run and the player have let go of the clock
    // `count` steps marked `queued` have been taken.
    bool await_queued(char queued, int count = 1);
    // The held tone still sounds: neither released nor gone on by itself.
    bool still_held() const;

    std::vector<Step> steps(int run) const;
    int runs_made() const;

private:
    class Beep;
    class Waits;
    template <class Pred>
    bool await(Pred pred);
    bool wait_on(StopEvent& stop, double seconds);
    bool play(int run, int index, double hz, bool on_making_thread);
    void note_queued(int run, char queued, double hz, double lead);
    void end_run(int run);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::int64_t now_ms_ = START_MS;
    std::vector<Step> steps_;
    std::vector<bool> ended_;
    int made_ = 0;
    bool held_ = false, released_ = false, gave_up_ = false, clock_gone_ = false;
};

} // namespace pimbrel::test
