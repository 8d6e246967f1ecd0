// The dial's state in words, and how often a screen reader hears it.
#include "dial/spoken.h"

#include <gtest/gtest.h>

#include <string>

namespace pimbrel {
namespace {

// Sets only the phase and the seconds; the rest of the state keeps its defaults, so the cases
// below differ in nothing else.
DialState at(DialPhase phase, long long seconds)
{
    DialState state;
    state.phase = phase;
    state.display_seconds = seconds;
    return state;
}

struct SpokenCase
{
    DialPhase phase;
    long long seconds;
    const char* words;
};

TEST(SpokenState, SaysThePhaseAndTheTimeLeft)
{
    // The rows sit on the borders of the wording. 300 s drops the zero seconds, 59 s drops the
    // minutes, 61 s needs both singulars, and 5940 s is 99 full minutes. Idle reads as a set time
    // without seconds, and -3 is told as 0 rather than as a negative.
    const SpokenCase cases[] = {
        {DialPhase::Running, 299, "Running, 4 minutes 59 seconds left"},
        {DialPhase::Running, 300, "Running, 5 minutes left"},
        {DialPhase::Running, 61, "Running, 1 minute 1 second left"},
        {DialPhase::Running, 59, "Running, 59 seconds left"},
        {DialPhase::Running, 1, "Running, 1 second left"},
        {DialPhase::Running, 0, "Running, 0 seconds left"},
        {DialPhase::Paused, 150, "Paused, 2 minutes 30 seconds left"},
        {DialPhase::Paused, 5940, "Paused, 99 minutes left"},
        {DialPhase::Alarm, 0, "Time is up"},
        {DialPhase::Idle, 300, "Set to 5 minutes"},
        {DialPhase::Idle, 60, "Set to 1 minute"},
        {DialPhase::Idle, 0, "Set to 0 minutes"},
        {DialPhase::Idle, -3, "Set to 0 minutes"},
    };
    for (const SpokenCase& c : cases)
        EXPECT_EQ(spoken_state(at(c.phase, c.seconds)), c.words) << c.seconds << " s";
}

// A countdown read second by second, as the tick hands it over.
TEST(SpokenPacer, RunningIsToldAtMostEveryTenSeconds)
{
    SpokenPacer pacer;
    std::string heard;
    double now = 1000.0;
    // Makes 31 calls one second apart, from 300 left at 1000.0 to 270 left at 1030.0. Only those
    // at 1000, 1010, 1020 and 1030 may be told, which gives the four numbers below.
    for (long long left = 300; left >= 270; --left, now += 1.0) {
        if (pacer.follow(at(DialPhase::Running, left), now))
            heard += std::to_string(left) + " ";
    }
    EXPECT_EQ(heard, "300 290 280 270 ");
    EXPECT_EQ(pacer.description(), "Running, 4 minutes 30 seconds left");
    // Between announcements the description stays what was last told.
    EXPECT_FALSE(pacer.follow(at(DialPhase::Running, 269), now + 0.5));
    // The loop left now at 1031.0, so the refused call came 1.5 s after 270 was told.
    EXPECT_EQ(pacer.description(), "Running, 4 minutes 30 seconds left");
}

TEST(SpokenPacer, APhaseChangeIsToldAtOnce)
{
    SpokenPacer pacer;
    EXPECT_TRUE(pacer.follow(at(DialPhase::Running, 300), 0.0));
    // Comes one second after the last announcement, far inside the ten-second gap, so only the
    // change of phase can let it through.
    EXPECT_TRUE(pacer.follow(at(DialPhase::Paused, 299), 1.0));
    EXPECT_EQ(pacer.description(), "Paused, 4 minutes 59 seconds left");
    EXPECT_FALSE(pacer.follow(at(DialPhase::Paused, 299), 1.1)); // nothing new
    // The seconds are the same as in the pause, so the phase alone makes this news.
    EXPECT_TRUE(pacer.follow(at(DialPhase::Running, 299), 1.5));
    EXPECT_TRUE(pacer.follow(at(DialPhase::Alarm, 0), 2.0));
    EXPECT_EQ(pacer.description(), "Time is up");
    EXPECT_TRUE(pacer.follow(at(DialPhase::Idle, 300), 2.1));
    // Outside a countdown every change of the set time is told.
    EXPECT_TRUE(pacer.follow(at(DialPhase::Idle, 360), 2.2));
    // Three idle times are told within 0.2 s, so the ten-second gap must not apply here; 420 s
    // gives the 7 minutes below.
    EXPECT_TRUE(pacer.follow(at(DialPhase::Idle, 420), 2.3));
    EXPECT_EQ(pacer.description(), "Set to 7 minutes");
}

} // namespace
} // namespace pimbrel
