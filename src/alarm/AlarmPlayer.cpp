#include "alarm/AlarmPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace pimbrel {

namespace {
constexpr std::array TONES_HZ{1046.0, 1318.0, 1046.0};
constexpr int TONE_MS = 160;
constexpr double GAP_SEC = 0.06;
constexpr double PAUSE_SEC = 0.9;
// The first tone is queued this long before its moment, behind silence that
// ends at it: longer than a busy machine usually keeps a thread waiting, and
// shorter than the sound server's buffer, so that queuing never waits for room.
constexpr double CUE_AHEAD_SEC = 0.05;
// Two readings of the expected moment closer than this are the same moment:
// each is made from a reading of the clock a little later than the last.
constexpr double AIM_SLACK_SEC = 0.02;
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
    aimed_.reset();
    const std::shared_ptr<StartGate> gate = std::exchange(gate_, nullptr);
    if (gate && gate->open(stop_))
        return;
    // Without a thread the alarm stays silent; the visual one goes on.
    threads_.start([stop = stop_, make_beeper = make_beeper_, clock = clock_, slot = slot_] {
        run_thread(stop, make_beeper, clock, slot);
    });
}

void AlarmPlayer::stop() { stop_->set(); }

void AlarmPlayer::prepare(std::optional<double> lead)
{
    if (!make_beeper_)
        return;
    const std::optional<double> at = lead ? std::optional(clock_->now() + *lead) : std::nullopt;
    if (prepared_) {
        if (!gate_ && at)
            wait_with_kept_beeper(*at);
        else if (gate_ && at && (!aimed_ || std::abs(*aimed_ - *at) > AIM_SLACK_SEC)) {
            aimed_ = at;
            gate_->aim(at);
        }
        return;
    }
    prepared_ = true;
    const auto generation = slot_->claim();
    if (!generation)
        return;
    auto gate = std::make_shared<StartGate>();
    gate->aim(at);
    aimed_ = at;
    // Without a thread the slot stays claimed until release(), and a run
    // waiting on it would wait that long: fill it with nothing instead.
    if (!threads_.start([slot = slot_, make_beeper = make_beeper_, clock = clock_, generation = *generation, gate] {
            std::shared_ptr<Beeper> beeper = make_beeper();
            slot->fill(generation, beeper);
            const Start start = await_start(*gate, beeper.get(), *clock);
            beeper.reset();
            if (start.stop)
                run_thread(start.stop, make_beeper, clock, slot, start.cued);
        })) {
        slot_->fill(*generation, nullptr);
        return;
    }
    gate_ = std::move(gate);
}

void AlarmPlayer::wait_with_kept_beeper(double at)
{
    auto gate = std::make_shared<StartGate>();
    gate->aim(at);
    // The beeper an earlier alarm used is still kept: a new thread borrows
    // it and waits at the gate, so this alarm's first tone is queued too.
    if (!threads_.start([slot = slot_, make_beeper = make_beeper_, clock = clock_, gate] {
            const auto loan = slot->borrow();
            const Start start = await_start(*gate, loan ? loan->beeper.get() : nullptr, *clock);
            if (!loan) {
                if (start.stop)
                    run_thread(start.stop, make_beeper, clock, slot);
                return;
            }
            const bool played =
                !start.stop || (loan->beeper && play_figure(*start.stop, *loan->beeper, *clock, start.cued));
            slot->give_back(*loan, !played);
        }))
        return;
    aimed_ = at;
    gate_ = std::move(gate);
}

void AlarmPlayer::call_off()
{
    aimed_.reset();
    if (gate_)
        gate_->aim(std::nullopt);
}

AlarmPlayer::Start AlarmPlayer::await_start(StartGate& gate, Beeper* beeper, WaitClock& clock)
{
    bool cued = false;
    bool tried = false; // a tone was queued, or tried, for `tried_at`
    double tried_at = 0;
    for (;;) {
        const StartGate::View seen = gate.look();
        if (tried) {
            // A start keeps the aim it came for; anything else that moved it
            // leaves the queued tone sounding at a moment that is gone.
            const bool moved = !seen.aim || *seen.aim != tried_at;
            if (moved || (seen.closed && !seen.stop)) {
                if (cued)
                    beeper->drop_cued();
                cued = false;
                tried = false;
            }
        }
        if (seen.stop || seen.closed)
            return {seen.stop, cued};
        if (beeper && seen.aim && !tried) {
            // A wait that runs its time out has come to the moment to
            // queue; what is left of the lead then is the clock's to say.
            if (const double lead = *seen.aim - clock.now();
                lead > CUE_AHEAD_SEC && clock.wait(*seen.changed, lead - CUE_AHEAD_SEC))
                continue;
            tried = true;
            tried_at = *seen.aim;
            cued = beeper->cue(TONES_HZ[0], TONE_MS, std::max(0.0, *seen.aim - clock.now()));
            // Passed on in parts, looking up between them: a pause or a
            // reset drops it, and the start may come before its end.
            while (cued && !seen.changed->is_set() && beeper->feed_cued()) {}
            continue;
        }
        gate.wait_change(seen);
    }
}

void AlarmPlayer::release()
{
    prepared_ = false;
    aimed_.reset();
    if (const std::shared_ptr<StartGate> gate = std::exchange(gate_, nullptr))
        gate->close();
    std::shared_ptr<Beeper> beeper = slot_->take();
    // Letting go of a beeper may wait for the sound server: not on this thread.
    if (beeper)
        threads_.start([beeper = std::move(beeper)]() mutable { beeper.reset(); });
}

void AlarmPlayer::run_thread(const std::shared_ptr<StopEvent>& stop, const BeeperFactory& make_beeper,
                             const std::shared_ptr<WaitClock>& clock, const std::shared_ptr<BeeperSlot>& slot,
                             bool cued)
{
    if (const auto loan = slot->borrow()) {
        // A prepared beeper that could not be made leaves this run silent,
        // its reason in the log; the slot drops it, and a later start tries afresh.
        const bool played = loan->beeper && play_figure(*stop, *loan->beeper, *clock, cued);
        slot->give_back(*loan, !played);
        return;
    }
    if (const std::shared_ptr<Beeper> beeper = make_beeper ? make_beeper() : nullptr)
        play_figure(*stop, *beeper, *clock, false);
}

bool AlarmPlayer::play_figure(StopEvent& stop, Beeper& beeper, WaitClock& clock, bool cued)
{
    const double deadline = clock.now() + ALARM_TIMEOUT_SEC;
    // A first tone queued ahead is sounding already: it is heard to its end.
    if (cued && !beeper.finish_cued())
        return false;
    while (!stop.is_set() && clock.now() < deadline) {
        for (const double hz : TONES_HZ) {
            if (std::exchange(cued, false)) {
                if (clock.wait(stop, GAP_SEC))
                    return true;
                continue;
            }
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
