#pragma once

#include "core/Color.h"
#include "dial/DialState.h"

#include <string>

namespace pimbrel {

struct HintLine
{
    std::string text;
    Color color;
};

// What the hint line says: a flash text while one lasts (`flash` empty when
// none), else the state of the countdown.
HintLine hint_line(Phase phase, const std::string& flash, int set_minutes);

} // namespace pimbrel
