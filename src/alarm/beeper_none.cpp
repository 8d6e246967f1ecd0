#include "alarm/Beeper.h"
#include "core/diagnostics.h"

namespace pimbrel {

// Built without a sound library: the alarm is silent.
std::shared_ptr<Beeper> make_platform_beeper()
{
    log_event(LogTopic::Alarm, LogLevel::Note, "no sound: built without a sound library");
    return nullptr;
}

} // namespace pimbrel
