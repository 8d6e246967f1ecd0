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

AlarmPlayer::~AlarmPlayer()
{
    stop();
    release();
}

void AlarmPlayer::start()
{
    stop();
    stop_ = std::make_shared<StopEvent>();
    const std::shared_ptr<StartGate> gate = std::exchange(gate_, nullptr);
    if (gate && gate->open(stop_))
        return;
    // Without a thread the alarm stays silent; the visual one goes on.
    threads_.start([stop = stop_, make_beeper = make_beeper_, clock = clock_, slot = slot_] {
        run_thread(stop, make_beeper, clock, slot);
    });
}

void AlarmPlayer::stop() { stop_->set(); }

void AlarmPlayer::prepare()
{
    if (prepared_ || !make_beeper_)
        return;
    prepared_ = true;
    const auto generation = slot_->claim();
    if (!generation)
        return;
    auto gate = std::make_shared<StartGate>();
    // Without a thread the slot stays claimed until release(), and a run
    // waiting on it would wait that long: fill it with nothing instead.
    if (!threads_.start([slot = slot_, make_beeper = make_beeper_, clock = clock_, generation = *generation, gate] {
            slot->fill(generation, make_beeper());
            if (const std::shared_ptr<StopEvent> stop = gate->wait())
                run_thread(stop, make_beeper, clock, slot);
        })) {
        slot_->fill(*generation, nullptr);
        return;
    }
    gate_ = std::move(gate);
}

void AlarmPlayer::release()
{
    prepared_ = false;
    if (const std::shared_ptr<StartGate> gate = std::exchange(gate_, nullptr))
        gate->close();
    std::shared_ptr<Beeper> beeper = slot_->take();
    // Letting go of a beeper may wait for the sound server: not on this thread.
    if (beeper)
        threads_.start([beeper = std::move(beeper)]() mutable { beeper.reset(); });
}

void AlarmPlayer::run_thread(const std::shared_ptr<StopEvent>& stop, const BeeperFactory& make_beeper,
                             const std::shared_ptr<WaitClock>& clock, const std::shared_ptr<BeeperSlot>& slot)
{
    if (const auto loan = slot->borrow()) {
        // A prepared beeper that could not be made leaves this run silent,
        // its reason in the log; the slot drops it, and a later start tries afresh.
        const bool played = loan->beeper && play_figure(*stop, *loan->beeper, *clock);
        slot->give_back(*loan, !played);
        return;
    }
    if (const std::shared_ptr<Beeper> beeper = make_beeper ? make_beeper() : nullptr)
        play_figure(*stop, *beeper, *clock);
}

bool AlarmPlayer::play_figure(StopEvent& stop, Beeper& beeper, WaitClock& clock)
{
    const double deadline = clock.now() + ALARM_TIMEOUT_SEC;
    while (!stop.is_set() && clock.now() < deadline) {
        for (const double hz : TONES_HZ) {
            if (stop.is_set())
                return true;
            if (!beeper.play(hz, TONE_MS))
                return false;
            if (clock.wait(stop, GAP_SEC))
                return true;
        }
        if (clock.wait(stop, PAUSE_SEC))
            return true;
    }
    return true;
}

} // namespace pimbrel
