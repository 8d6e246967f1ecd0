// Letters, speaker, buttons and the hint line.
#include "dial_reading.h"

#include "core/Geometry.h"
#include "support/whole_dial.h"
#include "dial/hint.h"

namespace pimbrel::test {
namespace {

using Labels = FaceFixture;

// pass() is given just the draw function and works on the fixture's state and geometry, so the
// indices below are positions in that function's own list: M, S, the speaker body, then two sound
// waves. The size is asserted before any indexing, and std::get throws if an item is of another
// kind.
TEST_F(Labels, LettersAndSpeakerAtScaleOne)
{
    const DisplayList items = pass(draw_labels);
    ASSERT_EQ(items.size(), 5u);
    // The font holds both sizes: 6 points at 96 dpi are 6 * 96 / 72 = 8 pixels.
    const Font small{"Arial", 6, true, 8.0};
    expect_text(std::get<Text>(items[0]), Text{60.725, 96.15, "M", "#8a8a8a", small, Text::Anchor::North});
    expect_text(std::get<Text>(items[1]), Text{125.725, 96.15, "S", "#8a8a8a", small, Text::Anchor::North});
    const Polygon body = std::get<Polygon>(items[2]);
    // The outline is symmetric about y = 42.2: the narrow end reaches 1.95 above and below it, the
    // wide end at x = 83.15 reaches 4.55.
    expect_coords_near(body.coords,
                       {77.95, 40.25, 80.55, 40.25, 83.15, 37.65, 83.15, 46.75, 80.55, 44.15, 77.95, 44.15}, 1e-6);
    EXPECT_EQ(body.fill.name(), "#8a8a8a");
    EXPECT_EQ(body.outline.name(), "");
    // Both waves are centred on the middle of the speaker's wide end, (83.15, 42.2), and the outer
    // one has that end's half height, 4.55, as its radius.
    const double radii[] = {2.6, 4.55};
    for (int i = 0; i < 2; ++i) {
        const Arc wave = std::get<Arc>(items[3 + i]);
        expect_rect_near(wave.box, {83.15 - radii[i], 42.2 - radii[i], 83.15 + radii[i], 42.2 + radii[i]}, 1e-6);
        // Starting at -55 and spanning 110 degrees, each wave ends at +55, so it opens evenly
        // about the horizontal.
        EXPECT_EQ(wave.start, -55);
        EXPECT_EQ(wave.extent, 110);
        EXPECT_EQ(wave.outline.name(), "#8a8a8a");
        EXPECT_EQ(wave.width, 1);
    }
}

TEST_F(Labels, MutedSpeakerIsGreyWithACross)
{
    state_.muted = true;
    const DisplayList items = pass(draw_labels);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(std::get<Polygon>(items[2]).fill.name(), "#4a4a4a");
    const Line first = std::get<Line>(items[3]);
    const Line second = std::get<Line>(items[4]);
    expect_coords_near(first.coords, {84.45, 38.95, 88.35, 45.45}, 1e-6);
    expect_coords_near(second.coords, {88.35, 38.95, 84.45, 45.45}, 1e-6);
    EXPECT_EQ(first.fill.name(), "#7a2a2a");
    EXPECT_EQ(first.width, 1);
}

TEST_F(Labels, SpeakerStrokesAreWholePixels)
{
    geometry_ = Geometry(2.0);
    EXPECT_EQ(std::get<Arc>(pass(draw_labels)[3]).width, 1);
    state_.muted = true;
    EXPECT_EQ(std::get<Line>(pass(draw_labels)[3]).width, 2);
}

TEST_F(Labels, ButtonRectanglesAndDivider)
{
    expect_rect_near(help_rect(geometry_), {50.65, 113.7, 80.55, 126.7}, 1e-6);
    expect_rect_near(hide_rect(geometry_), {84.45, 113.7, 114.35, 126.7}, 1e-6);
    const DisplayList items = pass(draw_buttons);
    ASSERT_EQ(items.size(), 3u);
    const Font font{"Arial", 7, true, 7 * 96.0 / 72};
    expect_text(std::get<Text>(items[0]), Text{65.6, 120.2, "HELP", "#9a9a9a", font});
    expect_text(std::get<Text>(items[1]), Text{99.4, 120.2, "HIDE", "#9a9a9a", font});
    const Line divider = std::get<Line>(items[2]);
    expect_coords_near(divider.coords, {82.5, 115.65, 82.5, 124.75}, 1e-6);
    EXPECT_EQ(divider.fill.name(), "#3a3a3a");
    EXPECT_EQ(divider.width, 1);

    geometry_ = Geometry(2.0);
    EXPECT_EQ(std::get<Line>(pass(draw_buttons)[2]).width, 1);
}

TEST_F(Labels, HoveredButtonGetsAHighlightBehindAWhiteLabel)
{
    for (const std::string name : {"help", "hide"}) {
        state_.hover = name == "help" ? Region::Help : Region::Hide;
        const DisplayList items = pass(draw_buttons);
        ASSERT_EQ(items.size(), 4u) << name;
        const bool help = name == "help";
        const Polygon box = std::get<Polygon>(items[help ? 0 : 1]);
        const Rect r = help ? help_rect(geometry_) : hide_rect(geometry_);
        EXPECT_EQ(box.fill.name(), "#2b2b2b");
        EXPECT_EQ(box.outline.name(), "");
        ASSERT_EQ(box.coords.size(), 72u);
        // The first point ends the top side, a corner radius short of the right edge.
        EXPECT_NEAR(box.coords[0], r.x1 - 3.9, 1e-6);
        EXPECT_NEAR(box.coords[1], r.y0, 1e-6);
        EXPECT_EQ(text_item(items, "HELP").fill.name(), help ? "#ffffff" : "#9a9a9a") << name;
        EXPECT_EQ(text_item(items, "HIDE").fill.name(), help ? "#9a9a9a" : "#ffffff") << name;
        // The label lies on the highlight.
        EXPECT_TRUE(std::holds_alternative<Text>(items[help ? 1 : 2]));
    }
}

TEST_F(Labels, HintFollowsTheFirstRuleThatHolds)
{
    struct Case
    {
        const char* name;
        Phase phase;
        const char* flash;
        int minutes;
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {"idle", Phase::Idle, "", 5, "SET 05 MIN", "#5a5a5a"},
        {"idle at 0", Phase::Idle, "", 0, "SET 00 MIN", "#5a5a5a"},
        {"idle at 42", Phase::Idle, "", 42, "SET 42 MIN", "#5a5a5a"},
        {"running", Phase::Running, "", 5, "RUNNING", "#6a6a6a"},
        {"paused", Phase::Paused, "", 5, "PAUSED", "#6a6a6a"},
        {"alarm", Phase::Alarm, "", 5, "TIME UP", "#ff2b2b"},
        {"flash over the alarm", Phase::Alarm, "MUTE", 5, "MUTE", "#d81f26"},
        {"flash while idle", Phase::Idle, "START", 5, "START", "#d81f26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HintLine hint = hint_line(c.phase, c.flash, c.minutes);
        state_.hint = hint.text;
        state_.hint_color = hint.color;
        const DisplayList items = pass(draw_hint);
        ASSERT_EQ(items.size(), 1u);
        expect_text(std::get<Text>(items[0]), Text{82.5, 134.5, c.text, c.color, Font{"Arial", 6, true, 8.0}});
    }
}

TEST_F(Labels, FontSizesAreWholePointsWithFloorsAndGrowWithTheDial)
{
    struct Case
    {
        double scale;
        double letters;
        double buttons;
        double hint;
    };
    for (const Case& c :
         {Case{1.0, 6, 7, 6}, Case{1.25, 6, 7, 6}, Case{1.5, 6, 8, 7}, Case{2.0, 9, 11, 10}, Case{2.5, 11, 14, 13}}) {
        geometry_ = Geometry(c.scale);
        state_.hint = "SET 05 MIN";
        sync();
        const DisplayList items = draw_dial(state_, geometry_);
        // Painted at the pixel size of scale 1.0 (6 and 7 points at 96 dpi), grown with the dial.
        const double letters_px = 8.0 * c.scale;
        const double buttons_px = 7 * 96.0 / 72 * c.scale;
        EXPECT_EQ(text_item(items, "M").font, (Font{"Arial", c.letters, true, letters_px})) << c.scale;
        EXPECT_EQ(text_item(items, "S").font.points, c.letters) << c.scale;
        EXPECT_EQ(text_item(items, "HELP").font, (Font{"Arial", c.buttons, true, buttons_px})) << c.scale;
        EXPECT_EQ(btn_font(geometry_), (Font{"Arial", c.buttons, true, buttons_px})) << c.scale;
        EXPECT_EQ(text_item(items, "SET 05 MIN").font, (Font{"Arial", c.hint, true, letters_px})) << c.scale;
    }
}

} // namespace
} // namespace pimbrel::test
