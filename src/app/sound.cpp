#include "app/PimbrelUI.h"

#include <QTimer>

#include <chrono>

namespace pimbrel {

namespace {

// The alarm's sound connects this long before a deadline, enough for a cold
// start of the sound server's client on a busy machine...
constexpr long long SOUND_LEAD_SEC = 5;
// ...and is let go this long after it is no longer needed, so that a
// countdown paused and resumed, or started again at once, connects once.
constexpr std::chrono::seconds SOUND_LINGER{30};

} // namespace

void PimbrelUI::sound(Sound request)
{
    // The prepared sound is kept while the alarm may still sound, and a while after.
    if (request == Sound::Start) {
        alarm_.start();
        sound_release_timer_->start(std::chrono::seconds(ALARM_TIMEOUT_SEC) + SOUND_LINGER);
    } else if (request == Sound::Stop) {
        alarm_.stop();
        sound_release_timer_->start(SOUND_LINGER);
    }
}

void PimbrelUI::keep_sound_ready(const Snapshot& shot)
{
    if (quitting_)
        return;
    // A countdown started with less than the lead left connects at once.
    const bool near = shot.state == TimerState::Running && shot.seconds <= SOUND_LEAD_SEC && !muted();
    if (near) {
        sound_release_timer_->stop();
        // The first tone is queued for the deadline itself.
        alarm_.prepare(session_.timer().remaining_at(clock_.now()));
        return;
    }
    if (!alarm_.prepared())
        return;
    if (shot.phase != Phase::Alarm)
        alarm_.call_off();
    if (!sound_release_timer_->isActive())
        sound_release_timer_->start(SOUND_LINGER);
}

} // namespace pimbrel
