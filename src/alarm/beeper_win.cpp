#include "alarm/Beeper.h"

#include <windows.h>

namespace pimbrel {

namespace {

class WindowsBeeper final : public Beeper
{
public:
    bool play(double hz, int ms) override { return Beep(static_cast<DWORD>(hz + 0.5), static_cast<DWORD>(ms)) != 0; }
};

} // namespace

std::shared_ptr<Beeper> make_platform_beeper() { return std::make_shared<WindowsBeeper>(); }

} // namespace pimbrel
