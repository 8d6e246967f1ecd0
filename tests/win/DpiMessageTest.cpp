// The dial answers Windows' messages of a DPI change itself: the exact size
// at the new DPI, then a layout at that DPI about the centre it had, which
// Qt applies as the window's new rectangle.
#include "support/test_ui.h"
#include "app/platform.h"
#include "core/Clock.h"
#include "core/Geometry.h"
#include "dial/DialCanvas.h"
#include "dial/DialWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <memory>

namespace pimbrel {
namespace {

class DpiMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string config = dir_.filePath(QStringLiteral("timer_config.json")).toStdString();
        std::ofstream(config) << R"({"x": 300, "y": 200})";
        ui_ = std::make_unique<test::TestUi>(config);
        hwnd_ = reinterpret_cast<HWND>(ui_->window()->winId());
    }

    // Sends WM_DPICHANGED for `dpi` with the rectangle Windows would
    // suggest: the old corner and `suggested_side`; returns it as Qt got it.
    RECT change_to(UINT dpi, int suggested_side) const
    {
        RECT now{};
        GetWindowRect(hwnd_, &now);
        RECT suggested{now.left, now.top, now.left + suggested_side, now.top + suggested_side};
        SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        QApplication::processEvents();
        return suggested;
    }

    RECT window_rect() const
    {
        RECT rect{};
        GetWindowRect(hwnd_, &rect);
        return rect;
    }

    QTemporaryDir dir_;
    std::unique_ptr<test::TestUi> ui_;
    HWND hwnd_ = nullptr;
};

TEST_F(DpiMessages, TheDialAnswersTheSizeItTakesAtEachDpi)
{
    const struct
    {
        UINT dpi;
        int side;
    } cases[] = {{144, 248}, {120, 206}, {192, 330}, {240, 413}, {288, 413}, {72, 165}, {96, 165}};
    for (const auto& c : cases) {
        SIZE size{165, 165};
        EXPECT_TRUE(SendMessageW(hwnd_, WM_GETDPISCALEDSIZE, c.dpi, reinterpret_cast<LPARAM>(&size))) << c.dpi;
        EXPECT_EQ(size.cx, c.side) << c.dpi;
        EXPECT_EQ(size.cy, c.side) << c.dpi;
    }
    // Asked only: the dial is as it was.
    EXPECT_EQ(ui_->window()->width(), 165);
}

TEST_F(DpiMessages, AChangeLaysTheDialOutAtTheNewDpiAboutItsCentre)
{
    const RECT before = window_rect();
    // Windows suggests what Qt's ratio gives: 165 x 1.5, rounded down.
    const RECT applied = change_to(144, 247);
    const RECT after = window_rect();
    EXPECT_EQ(after.right - after.left, 248);
    EXPECT_EQ(after.bottom - after.top, 248);
    EXPECT_EQ(applied.left, after.left);
    EXPECT_EQ(applied.top, after.top);
    // The centre, within the half pixel an even side cannot avoid.
    EXPECT_LE(std::abs(2 * after.left + 248 - 2 * before.left - 165), 1);
    EXPECT_LE(std::abs(2 * after.top + 248 - 2 * before.top - 165), 1);

    // Laid out again: the measurements, the canvas and its picture of a
    // dial made at that scale.
    EXPECT_EQ(ui_->geometry().size, 248);
    EXPECT_EQ(ui_->window()->canvas()->geometry(), QRect(0, 0, 248, 248));
    const Geometry fresh_geometry(1.5);
    DialWindow fresh(fresh_geometry, ui_->app(), Clock::system(), true);
    fresh.canvas()->show_state(ui_->dial_state(), fresh_geometry);
    EXPECT_EQ(ui_->window()->canvas()->painted(), fresh.canvas()->painted());

    // Back at 96 DPI, exactly where it started.
    change_to(96, 165);
    const RECT back = window_rect();
    EXPECT_EQ(back.left, before.left);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(back.right, before.right);
    EXPECT_EQ(back.bottom, before.bottom);
}

} // namespace
} // namespace pimbrel

int main(int argc, char** argv)
{
    pimbrel::platform::prepare_environment();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
