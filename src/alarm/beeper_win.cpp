/*
 * Sounds each tone with the Windows Beep call, which returns only when the tone has ended, so
 * play() holds its thread that long.
 */
#include "alarm/Beeper.h"
#include "core/diagnostics.h"

#include <windows.h>

#include <cmath>
#include <string>

namespace pimbrel {

namespace {

class WindowsBeeper final : public Beeper
{
public:
    bool play(double hz, int ms) override
    {
        // Beep takes whole hertz: 880.6 is rounded to 881, not cut to 880.
        if (Beep(static_cast<DWORD>(std::lround(hz)), static_cast<DWORD>(ms)) != 0)
            return true;
        log_event(LogTopic::Alarm, LogLevel::Failure,
                  "no sound: Beep failed with error " + std::to_string(GetLastError()));
        return false;
    }
};

} // namespace

std::shared_ptr<Beeper> make_platform_beeper() { return std::make_shared<WindowsBeeper>(); }

} // namespace pimbrel
