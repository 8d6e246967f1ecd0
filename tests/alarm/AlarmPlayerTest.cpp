#include "FakeSound.h"

#include "alarm/AlarmPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace pimbrel::test {
namespace {

// Steps as text: "T1046" a tone, "W0.06" a wait, "W0.9!" a wait ended by
// stop; "Q1046" a tone queued ahead, "H1046" heard out, "D1046" dropped,
// "R1046" refused by a beeper that cannot queue.
std::string describe(const std::vector<Step>& steps)
{
    std::ostringstream out;
    for (const Step& s : steps)
        out << (s.queued ? s.queued : s.tone ? 'T' : 'W') << s.value << (s.stopped ? "!" : "") << ' ';
    return out.str();
}

const std::string CYCLE = "T1046 W0.06 T1318 W0.06 T1046 W0.06 W0.9 ";

std::string cycles(int n)
{
    std::string all;
    for (int i = 0; i < n; ++i)
        all += CYCLE;
    return all;
}

class AlarmPlayerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        sound_->release();
        player_.reset();
        // No run is left behind.
        EXPECT_TRUE(threads_.join(std::chrono::seconds(10)));
    }

    std::shared_ptr<FakeSound> sound_ = std::make_shared<FakeSound>();
    ThreadOwner threads_;
    std::optional<AlarmPlayer> player_{std::in_place, sound_->factory(), sound_->clock(), threads_};
};

struct Pace
{
    int tone_ms;
    int cycles; // cycles that begin strictly before the 60 s deadline
    friend std::ostream& operator<<(std::ostream& out, const Pace& p)
    {
        return out << p.tone_ms << " ms tones, " << p.cycles << " cycles";
    }
};

class AlarmRunTiming : public AlarmPlayerTest, public ::testing::WithParamInterface<Pace>
{};

TEST_P(AlarmRunTiming, BeginsCyclesOnlyBeforeDeadline)
{
    sound_->tone_ms = GetParam().tone_ms;
    player_->start();
    ASSERT_TRUE(sound_->await_ended(1));
    const auto steps = sound_->steps(1);
    EXPECT_EQ(describe(steps), cycles(GetParam().cycles));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().at_ms, FakeSound::START_MS);
}

// 160 ms tones make 1.56 s cycles: 39 of them, 117 tones. 440 ms tones make
// 2.4 s cycles, so the 26th would begin exactly at the deadline, too late.
INSTANTIATE_TEST_SUITE_P(ToneLengths, AlarmRunTiming, ::testing::Values(Pace{160, 39}, Pace{0, 56}, Pace{440, 25}),
                         [](const auto& info) { return "Tone" + std::to_string(info.param.tone_ms) + "ms"; });

TEST_F(AlarmPlayerTest, StopDuringPauseEndsAtOnce)
{
    sound_->hold_pauses = true; // the pause lasts an hour unless the stop wakes it
    player_->start();
    ASSERT_TRUE(sound_->await_held());
    player_->stop();
    ASSERT_TRUE(sound_->await_ended(1));
    EXPECT_EQ(describe(sound_->steps(1)), "T1046 W0.06 T1318 W0.06 T1046 W0.06 W0.9! ");
}

TEST_F(AlarmPlayerTest, StopDuringToneLetsItFinishAndNoOtherFollow)
{
    sound_->hold_run = 1;
    sound_->hold_tone = 1;
    player_->start();
    ASSERT_TRUE(sound_->await_held());
    player_->stop();
    sound_->release();
    ASSERT_TRUE(sound_->await_ended(1));
    EXPECT_EQ(describe(sound_->steps(1)), "T1046 W0.06 T1318 W0.06! ");
}

TEST_F(AlarmPlayerTest, NeitherStopNorThePlayersEndWaitsForATone)
{
    sound_->hold_run = 1;
    sound_->hold_tone = 0;
    player_->start();
    ASSERT_TRUE(sound_->await_held());
    player_->stop();
    player_.reset();
    EXPECT_TRUE(sound_->still_held());
    EXPECT_EQ(threads_.count(), 1U); // the run still belongs to its owner

    sound_->release();
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    EXPECT_EQ(describe(sound_->steps(1)), "T1046 W0.06! ");
}

TEST_F(AlarmPlayerTest, StartDuringRunSilencesOldRunAndStartsAfresh)
{
    sound_->hold_run = 1;
    sound_->hold_tone = 0;
    player_->start();
    ASSERT_TRUE(sound_->await_held());
    sound_->advance(30.0);
    player_->start();
    // The new run has its own event and its own full minute.
    ASSERT_TRUE(sound_->await_ended(2));
    const auto fresh = sound_->steps(2);
    EXPECT_EQ(describe(fresh), cycles(39));
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.front().at_ms, FakeSound::START_MS + 30'000);

    sound_->release();
    ASSERT_TRUE(sound_->await_ended(1));
    EXPECT_EQ(describe(sound_->steps(1)), "T1046 W0.06! ");
    EXPECT_EQ(sound_->runs_made(), 2);
}

TEST_F(AlarmPlayerTest, BeepFailureEndsRunAndNextStartTriesAgain)
{
    sound_->fail_run = 1;
    sound_->fail_tone = 4;
    player_->start();
    // Once seen to time out under wine on a loaded machine: say how far it got.
    ASSERT_TRUE(sound_->await_ended(1)) << "runs made: " << sound_->runs_made()
                                        << ", steps: " << describe(sound_->steps(1));
    EXPECT_EQ(describe(sound_->steps(1)), CYCLE + "T1046 W0.06 T1318 ");

    player_->start();
    ASSERT_TRUE(sound_->await_ended(2));
    EXPECT_EQ(describe(sound_->steps(2)), cycles(39));
}

TEST_F(AlarmPlayerTest, WithoutFacilityEveryRunEndsSilently)
{
    sound_->facility = false;
    player_->start();
    ASSERT_TRUE(sound_->await_ended(1));
    player_->start();
    ASSERT_TRUE(sound_->await_ended(2));
    player_.reset();
    // Nothing holds the clock any more: no run is left waiting or beeping.
    ASSERT_TRUE(sound_->await_clock_gone());
    EXPECT_EQ(describe(sound_->steps(1)) + describe(sound_->steps(2)), "");
}

TEST_F(AlarmPlayerTest, StopsWithoutRunLeaveNextRunWhole)
{
    player_->stop();
    player_->stop();
    EXPECT_EQ(sound_->runs_made(), 0);

    sound_->hold_pauses = true;
    player_->start();
    ASSERT_TRUE(sound_->await_held());
    player_.reset(); // the owner going away ends the run
    ASSERT_TRUE(sound_->await_clock_gone());
    EXPECT_EQ(describe(sound_->steps(1)), CYCLE.substr(0, CYCLE.size() - 1) + "! ");
}

// A beeper made ahead serves every alarm until it is let go; only then is
// the next one made. The first run plays on the thread that made it, which
// waited for the start.
TEST_F(AlarmPlayerTest, PreparedBeeperServesEachRunUntilReleased)
{
    player_->prepare();
    ASSERT_TRUE(sound_->await_made(1)); // before any start
    player_->start();
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    player_->start();
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    const auto steps = sound_->steps(1);
    EXPECT_EQ(describe(steps), cycles(78));
    EXPECT_EQ(sound_->runs_made(), 1);
    ASSERT_EQ(steps.size(), 2 * 39 * 7U);
    EXPECT_TRUE(steps.front().on_making_thread);
    EXPECT_FALSE(steps.back().on_making_thread);

    player_->release();
    ASSERT_TRUE(sound_->await_ended(1));
    player_->start();
    ASSERT_TRUE(sound_->await_ended(2));
    EXPECT_EQ(describe(sound_->steps(2)), cycles(39));
}

// A countdown started just before its end: the alarm comes while the beeper
// is still being made, and waits for it instead of making a second one.
TEST_F(AlarmPlayerTest, StartWhilePreparingUsesThatBeeper)
{
    sound_->hold_making = true;
    player_->prepare();
    ASSERT_TRUE(sound_->await_held());
    player_->start();
    sound_->release();
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    EXPECT_EQ(sound_->runs_made(), 1);
    EXPECT_EQ(describe(sound_->steps(1)), cycles(39));
}

TEST_F(AlarmPlayerTest, BeeperMadeAfterReleaseIsDropped)
{
    sound_->hold_making = true;
    player_->prepare();
    ASSERT_TRUE(sound_->await_held());
    player_->release();
    sound_->release();
    ASSERT_TRUE(sound_->await_ended(1));
    EXPECT_FALSE(player_->prepared());

    sound_->hold_making = false;
    player_->start();
    ASSERT_TRUE(sound_->await_ended(2));
    EXPECT_EQ(describe(sound_->steps(2)), cycles(39));
}

// Without a sound server the prepared alarm stays silent and is not tried
// again at its deadline; a prepared beeper whose tone fails is not kept.
// Either way the next start makes a new one.
TEST_F(AlarmPlayerTest, PreparedBeeperThatFailsIsNotKept)
{
    struct Case
    {
        const char* name;
        bool facility;
        int fail_tone;
        std::string first_run;
    };
    for (const Case& c : {Case{"no sound server", false, FakeSound::NONE, ""},
                          Case{"a tone fails", true, 2, "T1046 W0.06 T1318 W0.06 T1046 "}}) {
        SCOPED_TRACE(c.name);
        sound_ = std::make_shared<FakeSound>();
        sound_->facility = c.facility;
        sound_->fail_run = 1;
        sound_->fail_tone = c.fail_tone;
        player_.emplace(sound_->factory(), sound_->clock(), threads_);
        player_->prepare();
        player_->start();
        ASSERT_TRUE(sound_->await_ended(1));
        ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
        EXPECT_EQ(sound_->runs_made(), 1);
        EXPECT_EQ(describe(sound_->steps(1)), c.first_run);

        sound_->facility = true;
        player_->start();
        ASSERT_TRUE(sound_->await_ended(2));
        EXPECT_EQ(describe(sound_->steps(2)), cycles(39));
    }
}

// Told when the alarm is due, the prepared thread queues the first tone
// shortly before then, for that moment, so that it sounds then however late
// the run's thread is given a processor; the figure that follows is whole.
TEST_F(AlarmPlayerTest, FirstToneQueuedForTheMomentTheAlarmIsDue)
{
    sound_->queues = true;
    player_->prepare(5.0);
    ASSERT_TRUE(sound_->await_queued('Q'));
    player_->start();
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    const auto steps = sound_->steps(1);
    ASSERT_GE(steps.size(), 2U);
    EXPECT_EQ(steps[1].at_ms + std::llround(steps[1].lead * 1000), FakeSound::START_MS + 5000);
    EXPECT_EQ(describe(steps), "W4.95 Q1046 H1046 " + cycles(39).substr(CYCLE.find(" W0.06") + 1));
    EXPECT_EQ(sound_->runs_made(), 1);
}

// A queued tone whose moment no longer holds is dropped: the countdown
// paused or reset, or moved, or the sound let go. A start that follows
// plays the whole figure itself; a new moment queues the tone afresh.
TEST_F(AlarmPlayerTest, QueuedToneDroppedWhenItsMomentGoes)
{
    struct Case
    {
        const char* name;
        std::function<void(AlarmPlayer&, FakeSound&)> change;
        bool starts;
        std::string steps;
    };
    const std::string figure_from_queued = cycles(39).substr(CYCLE.find(" W0.06") + 1);
    const std::vector<Case> cases{
        {"called off",
         [](AlarmPlayer& p, FakeSound& s) {
             p.call_off();
             ASSERT_TRUE(s.await_queued('D'));
         },
         true, "W4.95 Q1046 D1046 " + cycles(39)},
        {"moved later",
         [](AlarmPlayer& p, FakeSound& s) {
             p.prepare(3.0);
             ASSERT_TRUE(s.await_queued('Q', 2));
         },
         true, "W4.95 Q1046 D1046 W2.95 Q1046 H1046 " + figure_from_queued},
        {"let go", [](AlarmPlayer& p, FakeSound&) { p.release(); }, false, "W4.95 Q1046 D1046 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound_ = std::make_shared<FakeSound>();
        sound_->queues = true;
        player_.emplace(sound_->factory(), sound_->clock(), threads_);
        player_->prepare(5.0);
        ASSERT_TRUE(sound_->await_queued('Q'));
        c.change(*player_, *sound_);
        if (c.starts)
            player_->start();
        ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
        player_->release();
        ASSERT_TRUE(sound_->await_ended(1));
        EXPECT_EQ(describe(sound_->steps(1)), c.steps);
    }
}

// A countdown that ends while the beeper of the last alarm is still kept has
// its first tone queued too, with that beeper.
TEST_F(AlarmPlayerTest, KeptBeeperQueuesTheNextAlarmsFirstTone)
{
    sound_->queues = true;
    for (int alarm = 1; alarm <= 2; ++alarm) {
        SCOPED_TRACE(alarm);
        player_->prepare(5.0);
        ASSERT_TRUE(sound_->await_queued('Q', alarm));
        player_->start();
        ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
        ASSERT_TRUE(sound_->await_queued('H', alarm));
    }
    EXPECT_EQ(sound_->runs_made(), 1);
}

// A beeper that cannot queue a tone ahead plays the whole figure at the start.
TEST_F(AlarmPlayerTest, BeeperThatCannotQueuePlaysAtTheStart)
{
    player_->prepare(5.0);
    ASSERT_TRUE(sound_->await_queued('R'));
    player_->start();
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    EXPECT_EQ(describe(sound_->steps(1)), "W4.95 R1046 " + cycles(39));
}

} // namespace
} // namespace pimbrel::test
