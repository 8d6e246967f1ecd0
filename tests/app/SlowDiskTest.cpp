// A slow disk never holds up the dial: saves run beside the event loop, and
// the newest one wins.
#include "support/test_ui.h"
#include "core/FileOps.h"
#include "core/Geometry.h"
#include "core/Settings.h"
#include "dial/DialCanvas.h"
#include "dial/DialWindow.h"
#include "support/test_files.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace pimbrel::test {
namespace {

using namespace std::chrono_literals;

// A held commit goes on by itself after this, so that a save made on the
// event loop shows as a failure rather than a hang.
constexpr auto HOLD_LIMIT = 5s;

// A disk that stalls: every commit waits while it is held.
class SlowFiles final : public FileOps
{
public:
    bool write(const std::string& path, std::string_view bytes) override { return real_->write(path, bytes); }

    bool commit(const std::string& tmp_path, const std::string& path) override
    {
        {
            std::unique_lock lock(mutex_);
            ++started_;
            released_.wait_for(lock, HOLD_LIMIT, [this] { return !held_; });
        }
        const bool done = real_->commit(tmp_path, path);
        const std::lock_guard lock(mutex_);
        ++ended_;
        return done;
    }

    void hold(bool held)
    {
        const std::lock_guard lock(mutex_);
        held_ = held;
        released_.notify_all();
    }
    int started() const
    {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    int ended() const
    {
        const std::lock_guard lock(mutex_);
        return ended_;
    }

private:
    const std::shared_ptr<FileOps> real_ = FileOps::system();
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    int started_ = 0;
    int ended_ = 0;
};

TEST(SlowDisk, FiftyNotchesLeaveTheLoopFreeAndTheFileEndsWithTheLast)
{
    const ScratchDir dir;
    const auto path = dir.path() / "timer_config.json";
    spill(path, R"({"minutes": 5, "muted": true})");
    FakeClock clock{1000.0};
    const auto files = std::make_shared<SlowFiles>();
    auto ui = std::make_unique<TestUi>(path.string(), clock, files);
    process_events();

    files->hold(true);
    QWidget* canvas = ui->window()->canvas();
    const QPointF at(ui->geometry().cx, ui->geometry().cy);
    for (int i = 0; i < 50; ++i) {
        QWheelEvent notch(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &notch);
    }
    EXPECT_EQ(ui->timer().set_minutes(), 55);
    EXPECT_EQ(files->ended(), 0); // no notch waited for the disk

    // The tick goes on while the disk is stalled: a countdown run out on the
    // clock raises the alarm at the next tick of the real timer.
    ui->action_toggle();
    clock.advance(55 * 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui->alarm_active(); }, 3000));
    EXPECT_EQ(files->ended(), 0);

    files->hold(false);
    ASSERT_TRUE(ui->wait_saved(10s));
    // The save under way when the disk stalled and the newest; the 48 or 49
    // in between were dropped.
    EXPECT_GE(files->started(), 1);
    EXPECT_LE(files->started(), 2);
    EXPECT_EQ(Settings::Value::parse(slurp(path)).value("minutes", 0), 55);
    ui.reset();
    process_events();
}

} // namespace
} // namespace pimbrel::test
