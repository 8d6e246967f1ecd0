/*
 * Computes each sample as a sine times a raised-cosine envelope.
 */
#include "alarm/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pimbrel {

namespace {
constexpr double FADE_SEC = 0.005;
constexpr double AMPLITUDE = 0.5 * 32767.0;
} // namespace

std::vector<std::int16_t> sine_tone(double hz, int ms, int sample_rate)
{
    // A negative `ms` gives an empty tone; 160 ms at 44100 Hz gives 7056 samples.
    const auto count = static_cast<std::size_t>(std::max(0, ms) * static_cast<long>(sample_rate) / 1000);
    const double fade = std::max(1.0, FADE_SEC * sample_rate);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Distance to the nearer end, so the first and last samples are zero and a tone shorter
        // than two fades stays below full amplitude.
        const double edge = std::min(static_cast<double>(i), static_cast<double>(count - 1 - i));
        const double ramp = std::min(1.0, edge / fade);
        const double envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * ramp);
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / sample_rate;
        samples[i] = static_cast<std::int16_t>(std::lround(AMPLITUDE * envelope * std::sin(phase)));
    }
    return samples;
}

} // namespace pimbrel
