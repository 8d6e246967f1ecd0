/*
 * Checks the samples of sine_tone directly: their number, pitch, silent edges and loudness, for
 * three frequencies.
 */
#include "alarm/Tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pimbrel {
namespace {

constexpr int RATE = 44100;

// Frequency from the first and last rising zero crossings.
double measured_hz(const std::vector<std::int16_t>& s)
{
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            rising.push_back(i);
    // One crossing spans no period, and the division below would be by zero.
    if (rising.size() < 2)
        return 0.0;
    // N crossings enclose N - 1 periods, hence the minus one.
    return static_cast<double>(rising.size() - 1) * RATE / static_cast<double>(rising.back() - rising.front());
}

int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    int most = 0;
    for (std::size_t i = from; i < to; ++i)
        most = std::max(most, std::abs(static_cast<int>(s[i])));
    return most;
}

TEST(ToneTest, SineToneHasItsFrequencyAndFadesAtBothEnds)
{
    for (const double hz : {1046.0, 1318.0, 440.0}) {
        SCOPED_TRACE(hz);
        const auto s = sine_tone(hz, 160, RATE);
        // 160 ms at 44100 samples a second is 44100 * 0.16 = 7056.
        ASSERT_EQ(s.size(), 7056u);
        EXPECT_NEAR(measured_hz(s), hz, hz * 0.005);
        // Silent edges ramping up over a few ms: no click at start or end.
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        const std::size_t ms = RATE / 1000;
        EXPECT_LT(peak(s, 0, ms), 4000);
        EXPECT_LT(peak(s, s.size() - ms, s.size()), 4000);
        // Skips 10 ms at each end, where the fades are, so only the steady part is measured.
        EXPECT_NEAR(peak(s, 10 * ms, 150 * ms), 16384, 100);
    }
}

} // namespace
} // namespace pimbrel
