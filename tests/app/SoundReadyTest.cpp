// The alarm's sound connects only a few seconds before a deadline and is let
// go a while after it is no longer needed.
#include "support/ui_fixture.h"

#include "alarm/FakeSound.h"
#include "core/ThreadOwner.h"

#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

namespace pimbrel::test {
namespace {

using namespace std::chrono_literals;

class SoundReadyTest : public UiFixture
{
protected:
    void start_with_sound(const std::string& settings_text)
    {
        spill(config_path(), settings_text);
        ui_ = std::make_unique<TestUi>(config_path().string(), clock_, FileOps::system(),
                                       Background{sound_->factory(), sound_->clock(), threads_});
    }
    void TearDown() override
    {
        stop();
        EXPECT_TRUE(threads_.join(std::chrono::seconds(10)));
    }
    // What the timer would do when its interval is up.
    void fire_release()
    {
        QTimer* timer = ui_->sound_release_timer();
        ASSERT_TRUE(timer->isActive());
        timer->start(0);
        ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 5000));
    }

    std::shared_ptr<FakeSound> sound_ = std::make_shared<FakeSound>();
    ThreadOwner threads_;
};

TEST_F(SoundReadyTest, ConnectsBeforeTheDeadlineAndLetsGoAfterTheAlarm)
{
    start_with_sound(R"({"minutes": 1})");
    ui_->action_toggle();
    tick(54.5); // 6 s left
    EXPECT_FALSE(ui_->sound_prepared());
    EXPECT_EQ(sound_->runs_made(), 0);

    tick(0.5); // 5 s left
    EXPECT_TRUE(ui_->sound_prepared());
    ASSERT_TRUE(sound_->await_made(1)); // ahead, on a thread of its own

    tick(5.0);
    ASSERT_TRUE(ui_->alarm_active());
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    EXPECT_EQ(sound_->runs_made(), 1); // the alarm used it
    EXPECT_FALSE(sound_->steps(1).empty());
    // Kept while the alarm may sound, then half a minute more.
    EXPECT_EQ(ui_->sound_release_timer()->interval(), 90'000);

    ui_->press_dial(false);
    EXPECT_EQ(ui_->sound_release_timer()->interval(), 30'000);
    EXPECT_TRUE(ui_->sound_prepared());
    fire_release();
    EXPECT_FALSE(ui_->sound_prepared());
    EXPECT_TRUE(sound_->await_ended(1));
}

// Paused inside the lead, the sound is let go only after a while; resumed
// before then, it is the same connection.
TEST_F(SoundReadyTest, PauseInsideTheLeadKeepsTheSoundAWhile)
{
    start_with_sound(R"({"minutes": 1})");
    ui_->action_toggle();
    tick(57.0);
    ASSERT_TRUE(ui_->sound_prepared());
    ui_->action_toggle(); // pause
    ASSERT_TRUE(ui_->sound_release_timer()->isActive());
    ui_->action_toggle(); // resume
    EXPECT_FALSE(ui_->sound_release_timer()->isActive());
    tick(3.0);
    ASSERT_TRUE(ui_->alarm_active());
    ASSERT_TRUE(threads_.join(std::chrono::seconds(10)));
    EXPECT_EQ(sound_->runs_made(), 1);

    ui_->action_reset();
    fire_release();
    EXPECT_FALSE(ui_->sound_prepared());
}

// The first tone is queued for the countdown's deadline. A pause drops it,
// and the countdown resumed queues it again for its new deadline, at which
// the alarm hears it out instead of playing it anew.
TEST_F(SoundReadyTest, FirstToneQueuedForTheDeadline)
{
    sound_->queues = true;
    start_with_sound(R"({"minutes": 1})");
    // The moment, on the sound's clock, the nth queued tone was meant for.
    const auto queued_for = [this](int n) -> std::int64_t {
        int seen = 0;
        for (const Step& step : sound_->steps(1))
            if (step.queued == 'Q' && ++seen == n)
                return step.at_ms + std::llround(step.lead * 1000);
        return std::int64_t{-1};
    };
    ui_->action_toggle();
    tick(55.0); // 5 s left
    ASSERT_TRUE(sound_->await_queued('Q'));
    EXPECT_EQ(queued_for(1), FakeSound::START_MS + 5000);

    ui_->action_toggle(); // pause
    ASSERT_TRUE(sound_->await_queued('D'));
    tick(10.0);
    ui_->action_toggle(); // resume, 5 s left; the sound's clock has moved on to the first queuing
    ASSERT_TRUE(sound_->await_queued('Q', 2));
    EXPECT_EQ(queued_for(2), FakeSound::START_MS + 4950 + 5000);

    tick(5.0);
    ASSERT_TRUE(ui_->alarm_active());
    ASSERT_TRUE(sound_->await_queued('H'));
}

TEST_F(SoundReadyTest, MutedCountdownNeverConnects)
{
    start_with_sound(R"({"minutes": 1, "muted": true})");
    ui_->action_toggle();
    tick(57.0);
    tick(3.0);
    ASSERT_TRUE(ui_->alarm_active());
    EXPECT_FALSE(ui_->sound_prepared());
    EXPECT_FALSE(ui_->sound_release_timer()->isActive());
    EXPECT_EQ(sound_->runs_made(), 0);
}

} // namespace
} // namespace pimbrel::test
