// Whether a saved dial place is still on the desktop, and where the dial goes otherwise.
#include "core/screens.h"

#include <gtest/gtest.h>

#include <vector>

namespace pimbrel {
namespace {

constexpr int DIAL = 165;
const std::vector<ScreenRect> ONE{{0, 0, 1920, 1080}};
// A second monitor to the right of the primary, and one to its left.
const std::vector<ScreenRect> RIGHT{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
const std::vector<ScreenRect> LEFT{{0, 0, 1920, 1080}, {-1920, 0, 1920, 1080}};

struct PlaceCase
{
    const char* name;
    const std::vector<ScreenRect>* screens;
    double x;
    double y;
    bool kept;
};

TEST(Screens, ASavedPlaceIsKeptWhileItsGrabMarginsLieOnAScreen)
{
    const PlaceCase cases[] = {
        // One screen at the origin: the strict margins on every side.
        {"left edge, kept", &ONE, -104, 200, true},
        {"left edge, reset", &ONE, -105, 200, false},
        {"right edge, kept", &ONE, 1859, 200, true},
        {"right edge, reset", &ONE, 1860, 200, false},
        {"top, kept", &ONE, 100, -19, true},
        {"top, reset", &ONE, 100, -20, false},
        {"bottom, kept", &ONE, 100, 1019, true},
        {"bottom, reset", &ONE, 100, 1020, false},
        {"no screens at all", nullptr, 100, 100, false},
        // Two monitors side by side.
        {"on the second monitor", &RIGHT, 2500, 400, true},
        {"across the seam", &RIGHT, 1880, 400, true},
        {"past the second monitor", &RIGHT, 3780, 400, false},
        {"below the second monitor", &RIGHT, 2500, 1020, false},
        {"a monitor left of the primary", &LEFT, -1000, 400, true},
        {"on the primary beside a left monitor", &LEFT, 10, 400, true},
        {"left of the left monitor", &LEFT, -2025, 400, false},
    };
    const std::vector<ScreenRect> none;
    for (const PlaceCase& c : cases)
        EXPECT_EQ(on_any_screen(c.x, c.y, DIAL, c.screens != nullptr ? *c.screens : none), c.kept) << c.name;
}

TEST(Screens, TheMarginsApplyToEachScreenOnItsOwn)
{
    // A smaller monitor to the right, its top lower than the primary's: the
    // corner beside it is on no screen.
    const std::vector<ScreenRect> screens{{0, 0, 1920, 1080}, {1920, 300, 1280, 720}};
    EXPECT_FALSE(on_any_screen(2500, 100, DIAL, screens));
    EXPECT_TRUE(on_any_screen(2500, 300, DIAL, screens));
    EXPECT_FALSE(on_any_screen(2500, 960, DIAL, screens));
    EXPECT_TRUE(on_any_screen(2500, 959, DIAL, screens));
}

TEST(Screens, TheDefaultPlaceIsMeasuredFromThePrimaryScreensOrigin)
{
    const auto place = [](const ScreenRect& screen, int size, double scale) {
        return default_dial_place(screen, screen, size, scale);
    };
    EXPECT_EQ(place({0, 0, 1920, 1080}, DIAL, 1.0), (ScreenPoint{1715, 795}));
    EXPECT_EQ(place({0, 0, 1920, 1080}, 247, 1.5), (ScreenPoint{1613, 653}));
    EXPECT_EQ(place({1920, 0, 1280, 1024}, DIAL, 1.0), (ScreenPoint{2995, 739}));
    EXPECT_EQ(place({-1920, -200, 1920, 1080}, DIAL, 1.0), (ScreenPoint{-205, 595}));
}

TEST(Screens, TheDefaultPlaceStaysClearOfTaskbarsAndPanels)
{
    const ScreenRect screen{0, 0, 1920, 1080};
    const struct
    {
        const char* what;
        ScreenRect available;
        ScreenPoint want;
    } cases[] = {
        {"a taskbar at the bottom, lower than the place's margin", {0, 0, 1920, 1032}, {1715, 795}},
        {"a tall taskbar at the bottom", {0, 0, 1920, 880}, {1715, 715}},
        {"a taskbar at the right: the margin is kept from it", {0, 0, 1780, 1080}, {1575, 795}},
        {"a panel at the right ending at 1858", {0, 0, 1858, 1080}, {1653, 795}},
        {"panels at the top and the left", {70, 32, 1850, 1048}, {1715, 795}},
        {"an area smaller than the dial", {100, 100, 120, 120}, {100, 100}},
        {"an area reaching past the screen", {0, 0, 2500, 1080}, {1715, 795}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(default_dial_place(screen, c.available, DIAL, 1.0), c.want) << c.what;
}

TEST(Screens, XftDpiIsReadAsAWholeNumberFromItsOwnLine)
{
    const struct
    {
        const char* resources;
        std::optional<int> want;
    } cases[] = {
        {"Xft.dpi:\t144\n", 144},
        {"Xcursor.size:\t24\nXft.dpi: 120 \nXft.hinting:\t1", 120},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},
        {"Xft.dpi:\t144\nXft.dpi:\tlarge\n", 144},
        {"Xft.dpi:\t144.5\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"*Xft.dpi:\t144\nXft.dpix:\t144\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xft_dpi_of(c.resources), c.want) << c.resources;
}

TEST(Screens, TheScreenAtAPointIsTheOneThatHoldsIt)
{
    EXPECT_EQ(screen_at({2500, 400}, RIGHT), RIGHT[1]);
    EXPECT_EQ(screen_at({1919, 1079}, RIGHT), RIGHT[0]);
    EXPECT_EQ(screen_at({1920, 0}, RIGHT), RIGHT[1]);
    EXPECT_EQ(screen_at({-1, 400}, RIGHT), std::nullopt);
    EXPECT_EQ(screen_at({-1, 400}, LEFT), LEFT[1]);
}

struct CentreCase
{
    const char* name;
    double cx;
    double cy;
    int size;
    ScreenRect before;
    ScreenPoint expected;
};

TEST(Screens, ARescaledDialKeepsItsCentreAndTheScreenSidesItLayWithin)
{
    const ScreenRect second{1920, 0, 1920, 1080};
    const CentreCase cases[] = {
        // 165 px at (2720, 400) grows to 248 and shrinks back: the same place.
        {"grows about its centre", 2802.5, 482.5, 248, {2720, 400, 165, 165}, {2679, 359}},
        {"shrinks back exactly", 2802.5, 482.5, 165, {2679, 359, 248, 248}, {2720, 400}},
        // The default place at 96 dpi would grow past the right edge by two pixels.
        {"held inside at the right", 3717.5, 877.5, 248, {3635, 795, 165, 165}, {3592, 754}},
        {"held inside at the top left", 2012.5, 92.5, 413, {1930, 10, 165, 165}, {1920, 0}},
        // Part of it lay off the screen on the left: that side stays free.
        {"left off the screen stays off", 1930.5, 500.5, 248, {1848, 418, 165, 165}, {1807, 377}},
        {"too big for the screen: the top left wins", 2042.5, 122.5, 1200, {1960, 40, 165, 165}, {1920, 0}},
    };
    for (const CentreCase& c : cases)
        EXPECT_EQ(centred_place(c.cx, c.cy, c.size, c.before, second), c.expected) << c.name;
    // A centre on no screen: nothing to stay inside.
    EXPECT_EQ(centred_place(-500.5, 10.5, 248, {-583, -72, 165, 165}, std::nullopt), (ScreenPoint{-624, -113}));
}

} // namespace
} // namespace pimbrel
