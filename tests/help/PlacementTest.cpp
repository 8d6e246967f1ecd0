// Where the help window goes beside the dial.
#include "help/HelpWindow.h"

#include <gtest/gtest.h>

namespace pimbrel {
namespace {

// A 1920 x 1080 screen, a dial of side 165 and the lengths at DPI scale 1.0.
constexpr QRect SCREEN{0, 0, 1920, 1080};
constexpr int DIAL = 165;
constexpr int GAP = 12;
// The least distance kept from the top of the screen; RESERVE is the same for the bottom.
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
    // For the first case x = 100 + 165 + 12 = 277 and y = 400 + 82 - 300 = 182, half the dial less
    // half the window. At 1043 the window ends at 1220 + 700 = 1920, which still fits; from 1600
    // it goes left, to 1600 - 12 - 700 = 888. When neither side has room, x falls back to the
    // screen's left edge.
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

TEST(HelpPlacement, MeasuredFromTheScreenThatHoldsTheDial)
{
    // A second monitor right of the primary, and one left of it and higher.
    constexpr QRect RIGHT{1920, 0, 1920, 1080};
    // Reaches from x -1280 to 0 and from y -200 to 824, so negative positions are valid here and
    // must not be pulled up to 0.
    constexpr QRect LEFT{-1280, -200, 1280, 1024};
    struct Case
    {
        const char* name;
        QRect screen;
        QPoint dial;
        QSize window;
        QPoint expected;
    };
    // For the left monitor's bottom case, the right side would end at -23 + 700 = 677, past the
    // edge at 0, so x = -200 - 12 - 700 = -912. In the last case centring gives y = 0 + 82 - 300 =
    // -218, which is raised to -200 + 46 = -154.
    const Case cases[] = {
        {"room on the right", RIGHT, {2500, 400}, {700, 600}, {2677, 182}},
        {"dial near the right edge", RIGHT, {3600, 300}, {700, 600}, {2888, 82}},
        {"no room on either side", RIGHT, {2720, 300}, {1000, 600}, {1920, 82}},
        {"dial at the top", RIGHT, {2500, 0}, {700, 600}, {2677, CHROME}},
        {"dial at the bottom", RIGHT, {3635, 795}, {700, 600}, {2923, 1080 - RESERVE - 600}},
        {"left monitor, dial at its top", LEFT, {-1000, -200}, {700, 600}, {-823, -200 + CHROME}},
        {"left monitor, dial at its bottom", LEFT, {-200, 600}, {700, 600}, {-912, 824 - RESERVE - 600}},
        {"left monitor, wider than it", LEFT, {-600, 0}, {1400, 600}, {-1280, -200 + CHROME}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpWindow::beside(c.window, c.screen, c.dial, DIAL, GAP, CHROME, RESERVE), c.expected) << c.name;
}

} // namespace
} // namespace pimbrel
