#pragma once

// A controller on the offscreen platform with a fake clock and its own
// settings folder, for the widget tests.
#include "support/test_ui.h"
#include "core/Geometry.h"
#include "dial/DialWindow.h"
#include "support/test_files.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace pimbrel::test {

// The platform keeps the window alpha in 8 bits.
inline constexpr double ALPHA_STEP = 1.0 / 255;

class UiFixture : public ::testing::Test
{
protected:
    // Builds the controller; write `settings_text` first to start from a file.
    void start(const std::string& settings_text = "")
    {
        stop();
        if (!settings_text.empty())
            spill(config_path(), settings_text);
        ui_ = std::make_unique<TestUi>(config_path().string(), clock_);
    }

    // Ends the controller once its saves are on disk, so that the next one
    // reads what this one wrote.
    void stop()
    {
        if (ui_)
            ui_->wait_saved(std::chrono::seconds(5));
        ui_.reset();
        process_events();
    }

    void TearDown() override { stop(); }

    std::filesystem::path config_path() const { return dir_.path() / "timer_config.json"; }
    std::string saved() const
    {
        if (ui_)
            ui_->wait_saved(std::chrono::seconds(5));
        return slurp(config_path());
    }

    // Runs the events until the dial, just built, has raised itself to take
    // the focus, so that a test moving the focus cannot race it. The dial's
    // own timer says so: on a loaded machine the request can come while the
    // controller is still being built.
    void wait_for_dial_focus_request()
    {
        const auto* request = ui_->window()->findChild<QTimer*>(QStringLiteral("focusLater"));
        ASSERT_NE(request, nullptr) << "the dial has no focus request";
        const bool raised = QTest::qWaitFor([request] { return !request->isActive(); }, 5000);
        ASSERT_TRUE(raised) << "the dial never asked for the focus";
    }

    // Moves the fake clock on and runs one tick, as the timer would.
    void tick(double seconds = 0.1)
    {
        clock_.advance(seconds);
        ui_->tick();
    }

    // The flash text now showing lasts exactly `seconds` from now.
    void expect_flash_lasts(double seconds)
    {
        const double now = clock_.now();
        const std::string text = ui_->flash_text();
        EXPECT_NE(text, "");
        clock_.set(now + seconds - 1e-6);
        EXPECT_EQ(ui_->flash_text(), text);
        clock_.set(now + seconds);
        EXPECT_EQ(ui_->flash_text(), "");
        clock_.set(now);
    }

    ScratchDir dir_;
    FakeClock clock_{1000.0};
    std::unique_ptr<TestUi> ui_;
};

} // namespace pimbrel::test
