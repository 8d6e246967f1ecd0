/*
 * Stands in for the beeper and clock of alarm runs, logging tones and waits as steps on a fake
 * time instead of sounding or sleeping. The factory numbers a run and leaves that number in a
 * thread-local; the beeper made next keeps it, and waits on that thread are logged under it.
 * Beepers and clocks share one FakeSound, whose mutex guards the log, the time and the flags.
 * Tests block on the condition variable until a flag or count they await is reached. Settings are
 * read without a consistent lock, so they must be in place before a run starts.
 */
#include "FakeSound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

namespace pimbrel::test {

namespace {
// Runs share the clock; each run's thread makes its beeper first, which tells
// the clock whose waits it serves. Runs count from 1.
thread_local int t_run = 0;
} // namespace

class FakeSound::Beep final : public Beeper
{
public:
    explicit Beep(std::shared_ptr<FakeSound> sound) : sound_(std::move(sound)) {}
    // A run counts as ended once the last owner lets go of its beeper, which is what await_ended()
    // waits for.
    ~Beep() override { sound_->end_run(run_); }
    bool play(double hz, int) override
    {
        // A beeper made ahead of its run may play on another thread: the
        // waits that follow its tones are its run's.
        const bool on_making_thread = t_run == run_;
        // Without this, waits on this thread would be logged under its former run, or under 0 if
        // it never made a beeper.
        t_run = run_;
        return sound_->play(run_, count_++, hz, on_making_thread);
    }
    bool cue(double hz, int, double lead) override
    {
        if (!sound_->queues) {
            sound_->note_queued(run_, 'R', hz, lead);
            return false;
        }
        queued_hz_ = hz;
        sound_->note_queued(run_, 'Q', hz, lead);
        return true;
    }
    bool finish_cued() override
    {
        sound_->note_queued(run_, 'H', queued_hz_, 0);
        // A queued tone heard out takes an index like a played one, so after a cued tone 0 the
        // next play() is tone 1.
        ++count_;
        return true;
    }
    void drop_cued() override { sound_->note_queued(run_, 'D', queued_hz_, 0); }

private:
    std::shared_ptr<FakeSound> sound_;
    // Read at construction, so the factory must set t_run on this same thread beforehand.
    int run_ = t_run;
    int count_ = 0;
    double queued_hz_ = 0;
};

class FakeSound::Waits final : public WaitClock
{
public:
    explicit Waits(std::shared_ptr<FakeSound> sound) : sound_(std::move(sound)) {}
    ~Waits() override
    {
        const std::lock_guard lock(sound_->mutex_);
        sound_->clock_gone_ = true;
        sound_->changed_.notify_all();
    }
    double now() override
    {
        const std::lock_guard lock(sound_->mutex_);
        return static_cast<double>(sound_->now_ms_) / 1000.0;
    }
    bool wait(StopEvent& stop, double seconds) override { return sound_->wait_on(stop, seconds); }

private:
    std::shared_ptr<FakeSound> sound_;
};

BeeperFactory FakeSound::factory()
{
    // The captured pointer keeps the FakeSound alive as long as any copy of the factory exists.
    return [self = shared_from_this()]() -> std::shared_ptr<Beeper> {
        {
            std::unique_lock lock(self->mutex_);
            self->ended_.push_back(false);
            // The new slot's position gives the number: the first push makes the size 1, hence run
            // 1 at index 0.
            t_run = static_cast<int>(self->ended_.size());
            if (self->hold_making) {
                self->held_ = true;
                self->changed_.notify_all();
                self->gave_up_ =
                    !self->changed_.wait_for(lock, std::chrono::seconds(10), [&] { return self->released_; });
            }
        }
        std::shared_ptr<Beeper> beep;
        // The lock above is released by now; end_run() takes the same non-recursive mutex. With no
        // beeper to destroy, the run has to be ended here.
        if (self->facility)
            beep = std::make_shared<Beep>(self);
        else
            self->end_run(t_run);
        const std::lock_guard lock(self->mutex_);
        ++self->made_;
        self->changed_.notify_all();
        return beep;
    };
}

std::shared_ptr<WaitClock> FakeSound::clock() { return std::make_shared<Waits>(shared_from_this()); }

void FakeSound::end_run(int run)
{
    const std::lock_guard lock(mutex_);
    ended_[static_cast<std::size_t>(run - 1)] = true;
    changed_.notify_all();
}

bool FakeSound::play(int run, int index, double hz, bool on_making_thread)
{
    std::unique_lock lock(mutex_);
    const std::int64_t began = now_ms_;
    if (run == hold_run && index == hold_tone) {
        held_ = true;
        changed_.notify_all();
        gave_up_ = !changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
    // Logged only after any hold, so a held tone is missing from steps() until released, yet
    // carries the time at which it began.
    steps_.push_back({run, true, hz, began, false, on_making_thread});
    now_ms_ += tone_ms;
    // A failing tone is still logged and still takes its full time.
    return !(run == fail_run && index == fail_tone);
}

void FakeSound::note_queued(int run, char queued, double hz, double lead)
{
    const std::lock_guard lock(mutex_);
    Step step{run, false, hz, now_ms_};
    step.queued = queued;
    step.lead = lead;
    steps_.push_back(step);
    // Heard out, a queued tone has sounded from its moment on: the run waits
    // for its end.
    if (queued == 'H')
        now_ms_ += tone_ms;
    changed_.notify_all();
}

bool FakeSound::wait_on(StopEvent& stop, double seconds)
{
    std::unique_lock lock(mutex_);
    const std::int64_t began = now_ms_;
    bool stopped = stop.is_set();
    // Waits of half a second or less never block, so only the long pauses can be held.
    if (!stopped && hold_pauses && seconds > 0.5) {
        held_ = true;
        changed_.notify_all();
        // The real wait must not keep the mutex, or the test could not see held_ or read the steps
        // meanwhile.
        lock.unlock();
        stopped = stop.wait(3600.0);
        lock.lock();
    }
    steps_.push_back({t_run, false, seconds, began, stopped});
    // A stopped wait takes no fake time; a full one of 0.06 s moves the clock on 60 ms.
    if (!stopped)
        now_ms_ += std::llround(seconds * 1000.0);
    return stopped;
}

void FakeSound::advance(double seconds)
{
    const std::lock_guard lock(mutex_);
    now_ms_ += std::llround(seconds * 1000.0);
}

void FakeSound::release()
{
    const std::lock_guard lock(mutex_);
    // Never reset, so one release() also lets every later hold pass at once.
    released_ = true;
    changed_.notify_all();
}

template <class Pred>
bool FakeSound::await(Pred pred)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), pred);
}

bool FakeSound::await_held()
{
    return await([this] { return held_; });
}

bool FakeSound::await_made(int runs)
{
    return await([&] { return made_ >= runs; });
}

bool FakeSound::await_ended(int run)
{
    const auto index = static_cast<std::size_t>(run - 1);
    // The run may not have begun yet, so its slot is checked for before being read.
    return await([&] { return index < ended_.size() && ended_[index]; });
}

bool FakeSound::await_queued(char queued, int count)
{
    return await([&] {
        return std::count_if(steps_.begin(), steps_.end(), [&](const Step& s) { return s.queued == queued; }) >= count;
    });
}

bool FakeSound::await_clock_gone()
{
    return await([this] { return clock_gone_; });
}

std::vector<Step> FakeSound::steps(int run) const
{
    const std::lock_guard lock(mutex_);
    std::vector<Step> mine;
    std::copy_if(steps_.begin(), steps_.end(), std::back_inserter(mine), [run](const Step& s) { return s.run == run; });
    return mine;
}

bool FakeSound::still_held() const
{
    const std::lock_guard lock(mutex_);
    return held_ && !released_ && !gave_up_;
}

int FakeSound::runs_made() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(ended_.size());
}

} // namespace pimbrel::test
