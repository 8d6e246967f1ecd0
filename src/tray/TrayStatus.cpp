/*
 * Turns a countdown snapshot into the icon's text and arc and the tooltip; the alarm takes
 * precedence over whatever seconds remain.
 */
#include "tray/TrayStatus.h"

#include "core/app_info.h"
#include "core/two_digits.h"

#include <string>

namespace pimbrel {

namespace {

std::string state_word(TimerState state)
{
    switch (state) {
    case TimerState::Idle:
        return "대기";
    case TimerState::Running:
        return "동작중";
    case TimerState::Paused:
        return "일시정지";
    case TimerState::Finished:
        return "종료";
    }
    // Reached only by a value outside the cases above, which leaves the tooltip's brackets empty.
    return {};
}

} // namespace

TrayStatus TrayStatus::of(const Snapshot& shot)
{
    const long long secs = shot.seconds;
    const std::string head = std::string(APP_NAME) + " — ";
    TrayStatus status{{}, shot.fraction, shot.whole_sixtieths, shot.phase == Phase::Alarm, {}};
    if (shot.phase == Phase::Alarm) {
        status.text = "!";
        status.tooltip = head + "시간 종료";
    } else if (secs >= 60) {
        // 61 s gives 120 / 60 = 2 and 60 s gives 1, while the tooltip splits the same 61 s
        // exactly, as 01:01.
        status.text = std::to_string((secs + 59) / 60); // minutes, rounded up
        status.tooltip = head + two_digits(secs / 60) + ":" + two_digits(secs % 60) + " 남음";
    } else {
        status.text = std::to_string(secs);
        status.tooltip = head + std::to_string(secs) + "초 남음";
    }
    status.tooltip += " (" + state_word(shot.state) + ")";
    return status;
}

} // namespace pimbrel
