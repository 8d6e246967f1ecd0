/*
 * Builds the tray's text and tooltip from the core's state and remaining seconds, and hands them
 * over with the fraction and the alarm flag.
 */
#include "app/PimbrelUI.h"

#include "dial/readout.h"
#include "tray/TrayIcon.h"

#include <string>

namespace pimbrel {

namespace {

std::string state_name(const std::string& state)
{
    if (state == "idle")
        return "대기";
    if (state == "running")
        return "동작중";
    if (state == "paused")
        return "일시정지";
    if (state == "finished")
        return "종료";
    // A state without a translation is shown as it stands.
    return state;
}

} // namespace

void PimbrelUI::_update_tray()
{
    if (!tray)
        return;
    const long long secs = core.display_seconds();
    const std::string head = std::string(APP_NAME) + " — ";
    std::string text;
    std::string tip;
    // The alarm comes first, so it hides whatever seconds are left.
    if (_alarm_active) {
        text = "!";
        tip = head + "시간 종료";
    } else if (secs >= 60) {
        // 61 seconds give 120 / 60 = 2, and 60 give 119 / 60 = 1.
        text = std::to_string((secs + 59) / 60); // minutes, rounded up
        tip = head + two_digits(secs / 60) + ":" + two_digits(secs % 60) + " 남음";
    } else {
        text = std::to_string(secs);
        tip = head + std::to_string(secs) + "초 남음";
    }
    tip += " (" + state_name(core.state) + ")";
    tray->update(text, core.fraction(), _alarm_active, tip);
}

} // namespace pimbrel
