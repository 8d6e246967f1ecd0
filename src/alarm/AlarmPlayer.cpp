/*
 * Plays the alarm's three-tone figure on a thread that nobody joins. start() hands each run its
 * own StopEvent and copies of the factory and clock. stop() sets that event, which the run checks
 * before each tone and waits on in each gap.
 */
#include "alarm/AlarmPlayer.h"

#include <array>
#include <utility>

namespace pimbrel {

namespace {
constexpr std::array TONES_HZ{1046.0, 1318.0, 1046.0};
constexpr int TONE_MS = 160;
constexpr double GAP_SEC = 0.06;
constexpr double PAUSE_SEC = 0.9;
} // namespace

AlarmPlayer::AlarmPlayer() : AlarmPlayer(make_platform_beeper, WaitClock::system()) {}

AlarmPlayer::AlarmPlayer(BeeperFactory make_beeper, std::shared_ptr<WaitClock> clock, ThreadOwner& threads)
    : make_beeper_(std::move(make_beeper))
    , clock_(std::move(clock))
    , threads_(threads)
{}

AlarmPlayer::~AlarmPlayer() { stop(); }

void AlarmPlayer::start()
{
    stop();
    // The previous run keeps its own event, already set, so a new run can't revive it.
    stop_ = std::make_shared<StopEvent>();
    // Without a thread the alarm stays silent; the visual one goes on.
    threads_.start(
        [stop = stop_, make_beeper = make_beeper_, clock = clock_] { run_thread(stop, make_beeper, clock); });
}

void AlarmPlayer::stop() { stop_->set(); }

void AlarmPlayer::run_thread(const std::shared_ptr<StopEvent>& stop, const BeeperFactory& make_beeper,
                             const std::shared_ptr<WaitClock>& clock)
{
    const std::shared_ptr<Beeper> beeper = make_beeper ? make_beeper() : nullptr;
    if (!beeper)
        return;
    const double deadline = clock->now() + ALARM_TIMEOUT_SEC;
    // Checked between cycles only: one begun just before the deadline still plays out, nominally 3
    // × (0.16 + 0.06) + 0.9 = 1.56 s.
    while (!stop->is_set() && clock->now() < deadline) {
        for (const double hz : TONES_HZ) {
            if (stop->is_set() || !beeper->play(hz, TONE_MS) || clock->wait(*stop, GAP_SEC))
                return;
        }
        if (clock->wait(*stop, PAUSE_SEC))
            return;
    }
}

} // namespace pimbrel
