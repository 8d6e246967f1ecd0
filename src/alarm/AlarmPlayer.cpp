#include "alarm/AlarmPlayer.h"

#include <array>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace pimbrel {

namespace {
constexpr std::array TONES_HZ{1046.0, 1318.0, 1046.0};
constexpr int TONE_MS = 160;
constexpr double GAP_SEC = 0.06;
constexpr double PAUSE_SEC = 0.9;
} // namespace

AlarmPlayer::AlarmPlayer() : AlarmPlayer(make_platform_beeper, WaitClock::system()) {}

AlarmPlayer::AlarmPlayer(BeeperFactory make_beeper, std::shared_ptr<WaitClock> clock)
    : make_beeper_(std::move(make_beeper))
    , clock_(std::move(clock))
{}

AlarmPlayer::~AlarmPlayer() { stop(); }

void AlarmPlayer::start()
{
    stop();
    stop_ = std::make_shared<StopEvent>();
    try {
        std::thread(run_thread, stop_, make_beeper_, clock_).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the alarm stays silent, the visual one goes on.
    }
}

void AlarmPlayer::stop() { stop_->set(); }

void AlarmPlayer::run_thread(const std::shared_ptr<StopEvent>& stop, const BeeperFactory& make_beeper,
                             const std::shared_ptr<WaitClock>& clock)
{
    try {
        const std::shared_ptr<Beeper> beeper = make_beeper ? make_beeper() : nullptr;
        if (!beeper)
            return;
        const double deadline = clock->now() + ALARM_TIMEOUT_SEC;
        while (!stop->is_set() && clock->now() < deadline) {
            for (const double hz : TONES_HZ) {
                if (stop->is_set() || !beeper->play(hz, TONE_MS) || clock->wait(*stop, GAP_SEC))
                    return;
            }
            if (clock->wait(*stop, PAUSE_SEC))
                return;
        }
    } catch (const std::exception&) {
        // A detached thread must not let an exception end the program.
    }
}

} // namespace pimbrel
