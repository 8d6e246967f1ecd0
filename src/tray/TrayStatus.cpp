#include "tray/TrayStatus.h"

#include "core/app_info.h"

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
    return state;
}

std::string two_digits(long long n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

} // namespace

TrayStatus TrayStatus::of(long long display_seconds, double fraction, const std::string& state, bool alarm)
{
    const long long secs = display_seconds;
    const std::string head = std::string(APP_NAME) + " — ";
    TrayStatus status{{}, fraction, alarm, {}};
    if (alarm) {
        status.text = "!";
        status.tooltip = head + "시간 종료";
    } else if (secs >= 60) {
        status.text = std::to_string((secs + 59) / 60); // minutes, rounded up
        status.tooltip = head + two_digits(secs / 60) + ":" + two_digits(secs % 60) + " 남음";
    } else {
        status.text = std::to_string(secs);
        status.tooltip = head + std::to_string(secs) + "초 남음";
    }
    status.tooltip += " (" + state_name(state) + ")";
    return status;
}

} // namespace pimbrel
