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
    explicit Beep(std::shared_ptr<FakeSound> sound) : _sound(std::move(sound)) {}
    ~Beep() override { _sound->end_run(_run); }
    bool play(double hz, int) override { return _sound->play(_run, _count++, hz); }

private:
    std::shared_ptr<FakeSound> _sound;
    int _run = t_run;
    int _count = 0;
};

class FakeSound::Waits final : public WaitClock
{
public:
    explicit Waits(std::shared_ptr<FakeSound> sound) : _sound(std::move(sound)) {}
    ~Waits() override
    {
        const std::lock_guard lock(_sound->_mutex);
        _sound->_clock_gone = true;
        _sound->_changed.notify_all();
    }
    double now() override
    {
        const std::lock_guard lock(_sound->_mutex);
        return static_cast<double>(_sound->_now_ms) / 1000.0;
    }
    bool wait(StopEvent& stop, double seconds) override { return _sound->wait_on(stop, seconds); }

private:
    std::shared_ptr<FakeSound> _sound;
};

BeeperFactory FakeSound::factory()
{
    return [self = shared_from_this()]() -> std::shared_ptr<Beeper> {
        {
            const std::lock_guard lock(self->_mutex);
            self->_ended.push_back(false);
            t_run = static_cast<int>(self->_ended.size());
        }
        if (!self->facility) {
            self->end_run(t_run);
            return nullptr;
        }
        return std::make_shared<Beep>(self);
    };
}

std::shared_ptr<WaitClock> FakeSound::clock() { return std::make_shared<Waits>(shared_from_this()); }

void FakeSound::end_run(int run)
{
    const std::lock_guard lock(_mutex);
    _ended[static_cast<std::size_t>(run - 1)] = true;
    _changed.notify_all();
}

bool FakeSound::play(int run, int index, double hz)
{
    std::unique_lock lock(_mutex);
    const std::int64_t began = _now_ms;
    if (run == hold_run && index == hold_tone) {
        _held = true;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _released; });
    }
    _steps.push_back({run, true, hz, began});
    _now_ms += tone_ms;
    return !(run == fail_run && index == fail_tone);
}

bool FakeSound::wait_on(StopEvent& stop, double seconds)
{
    std::unique_lock lock(_mutex);
    const std::int64_t began = _now_ms;
    bool stopped = stop.is_set();
    if (!stopped && hold_pauses && seconds > 0.5) {
        _held = true;
        _changed.notify_all();
        lock.unlock();
        stopped = stop.wait(3600.0);
        lock.lock();
    }
    _steps.push_back({t_run, false, seconds, began, stopped});
    if (!stopped)
        _now_ms += std::llround(seconds * 1000.0);
    return stopped;
}

void FakeSound::advance(double seconds)
{
    const std::lock_guard lock(_mutex);
    _now_ms += std::llround(seconds * 1000.0);
}

void FakeSound::release()
{
    const std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
}

template <class Pred> bool FakeSound::await(Pred pred)
{
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(10), pred);
}

bool FakeSound::await_held()
{
    return await([this] { return _held; });
}

bool FakeSound::await_ended(int run)
{
    const auto index = static_cast<std::size_t>(run - 1);
    return await([&] { return index < _ended.size() && _ended[index]; });
}

bool FakeSound::await_clock_gone()
{
    return await([this] { return _clock_gone; });
}

std::vector<Step> FakeSound::steps(int run) const
{
    const std::lock_guard lock(_mutex);
    std::vector<Step> mine;
    std::copy_if(_steps.begin(), _steps.end(), std::back_inserter(mine),
                 [run](const Step& s) { return s.run == run; });
    return mine;
}

int FakeSound::runs_made() const
{
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_ended.size());
}

} // namespace pimbrel::test
