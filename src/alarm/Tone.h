#pragma once

#include <cstdint>
#include <vector>

namespace pimbrel {

// A mono 16-bit sine tone of `ms` milliseconds that fades in and out over a
// few milliseconds, so it starts and ends without a click.
std::vector<std::int16_t> sine_tone(double hz, int ms, int sample_rate);

} // namespace pimbrel
