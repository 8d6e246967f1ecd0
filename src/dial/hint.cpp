/*
 * Chooses the status line's words and colour together, with a flash text taking precedence over
 * every phase, the alarm included.
 */
#include "dial/hint.h"

#include "core/two_digits.h"
#include "dial/face_constants.h"

namespace pimbrel {

namespace {

constexpr Color C_HINT_STATE = "#6a6a6a";
constexpr Color C_HINT_IDLE = "#5a5a5a";

} // namespace

HintLine hint_line(Phase phase, const std::string& flash, int set_minutes)
{
    if (!flash.empty())
        return {flash, C_HINT};
    switch (phase) {
    case Phase::Alarm:
        return {"TIME UP", C_ALARM};
    case Phase::Running:
        return {"RUNNING", C_HINT_STATE};
    case Phase::Paused:
        return {"PAUSED", C_HINT_STATE};
    // Idle leaves the switch for the return below, which shows the set minutes.
    case Phase::Idle:
        break;
    }
    return {"SET " + two_digits(set_minutes) + " MIN", C_HINT_IDLE};
}

} // namespace pimbrel
