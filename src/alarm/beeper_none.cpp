#include "alarm/Beeper.h"

namespace pimbrel {

// Built without a sound library: the alarm is silent.
std::shared_ptr<Beeper> make_platform_beeper() { return nullptr; }

} // namespace pimbrel
