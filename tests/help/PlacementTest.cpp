// Where the help window goes beside the dial.
#include "help/HelpWindow.h"

#include <gtest/gtest.h>

namespace pimbrel {
namespace {

// A 1920 x 1080 screen, a dial of side 165 and the lengths at DPI scale 1.0.
constexpr QSize SCREEN{1920, 1080};
constexpr int DIAL = 165;
constexpr int GAP = 12;
constexpr int CHROME = 46;
constexpr int RESERVE = 56;

TEST(HelpPlacement, BesideTheDialInsideTheScreen)
{
    struct Case
    {
        const char* name;
        QPoint dial;
        QSize window;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 400}, {700, 600}, {277, 182}},
        {"right edge reached exactly", {1043, 400}, {700, 600}, {1220, 182}},
        {"dial near the right edge", {1600, 300}, {700, 600}, {888, 82}},
        {"no room on either side", {800, 300}, {1000, 600}, {0, 82}},
        {"wider than the screen", {800, 300}, {2000, 600}, {0, 82}},
        {"dial at the top", {100, 0}, {700, 600}, {277, CHROME}},
        {"dial at the bottom", {1715, 795}, {700, 600}, {1003, 1080 - RESERVE - 600}},
        {"taller than the screen", {100, 400}, {700, 1100}, {277, CHROME}},
        {"odd heights floor", {100, 400}, {700, 601}, {277, 182}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpWindow::beside(c.window, SCREEN, c.dial, DIAL, GAP, CHROME, RESERVE), c.expected) << c.name;
}

} // namespace
} // namespace pimbrel
