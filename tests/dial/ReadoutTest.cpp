// The seven-segment readout: what it reads, where it stands, how it blinks.
#include "dial_reading.h"

#include "dial/face_constants.h"

#include <functional>

namespace pimbrel::test {
namespace {

class Readout : public FaceFixture
{
protected:
    DisplayList readout_pass() { return pass(draw_digits); }

    std::vector<Oval> colon() { return all_of<Oval>(readout_pass()); }

    void run_for(double seconds)
    {
        ASSERT_TRUE(core_.start());
        clock_.advance(seconds);
    }
};

TEST_F(Readout, ReadsMinutesAndSecondsLeftRoundedUp)
{
    struct Case
    {
        const char* name;
        std::function<void()> setup;
        const char* text;
    };
    const Case cases[] = {
        {"idle 5 min", [] {}, "0500"},
        {"idle 99 min", [this] { core_.apply_minutes(99); }, "9900"},
        {"idle 0 min", [this] { core_.apply_minutes(0); }, "0000"},
        {"299.2 s left", [this] { run_for(0.8); }, "0500"},
        {"299 s left", [this] { run_for(1.0); }, "0459"},
        {"61 s left", [this] { run_for(239); }, "0101"},
        {"59 s left", [this] { run_for(241); }, "0059"},
        {"paused at 3 s left",
         [this] {
             run_for(297);
             core_.pause();
         },
         "0003"},
    };
    for (const Case& c : cases) {
        core_.apply_minutes(5);
        c.setup();
        const DisplayList items = readout_pass();
        ASSERT_EQ(items.size(), 30u) << c.name;
        EXPECT_EQ(readout_text(items), c.text) << c.name;
        for (const Polygon& bar : all_of<Polygon>(items))
            EXPECT_TRUE(bar.fill.name() == "#f2f2f2" || bar.fill.name() == "#242424") << c.name;
    }
}

TEST_F(Readout, FirstSegmentAndColonAtScaleOne)
{
    const DisplayList items = readout_pass();
    // The first digit is a "0": its dim g comes first, then a.
    const Polygon a = std::get<Polygon>(items[1]);
    EXPECT_EQ(a.fill.name(), "#f2f2f2");
    // The bar is 4.875 thick and sheared by 0.08 of the height above the cell's bottom at 94.85.
    // Its top left corner is 30.5 + 2.4375 + 32.5 * 0.08 = 35.5375.
    expect_coords_near(
        a.coords, {35.5375, 62.35, 48.8625, 62.35, 51.105, 64.7875, 48.4725, 67.225, 35.1475, 67.225, 32.905, 64.7875},
        1e-6);
    const Oval upper = std::get<Oval>(items[14]);
    const Oval lower = std::get<Oval>(items[15]);
    // The dots lean with the digits. Both stand at x = 82.5 before the shear; the upper one is
    // 22.75 above the bottom and moves 1.82, the lower one 9.75 and moves 0.78.
    expect_rect_near(upper.box, {84.32 - 1.95, 72.1 - 1.95, 84.32 + 1.95, 72.1 + 1.95}, 1e-6);
    expect_rect_near(lower.box, {83.28 - 1.95, 85.1 - 1.95, 83.28 + 1.95, 85.1 + 1.95}, 1e-6);
    EXPECT_EQ(upper.fill.name(), "#f2f2f2");
    EXPECT_EQ(upper.outline.name(), "");
}

TEST_F(Readout, DigitCellsStandWhereTheLayoutPutsThem)
{
    const DisplayList items = readout_pass();
    const double t = 4.875;
    const double cell_bottom = 62.35 + 32.5;
    const double lefts[] = {30.5, 53.9, 91.6, 115.0};
    // The index of each digit's first bar; the step from 7 to 16 leaves room for the colon dots at
    // 14 and 15.
    const size_t firsts[] = {0, 7, 16, 23};
    for (int k = 0; k < 4; ++k) {
        // The bottom of a cell is not sheared: the lowest bars' leftmost tip
        // there is half a bar in from the cell's left edge.
        double leftmost = 1e9;
        for (size_t i = firsts[k]; i < firsts[k] + 7; ++i) {
            const Coords& c = std::get<Polygon>(items[i]).coords;
            // Coords holds x and y in turn, so j is an x and j + 1 its y. Only points on the
            // bottom line count, where the shear is zero.
            for (size_t j = 0; j + 1 < c.size(); j += 2)
                if (std::abs(c[j + 1] - cell_bottom) < 1e-9)
                    leftmost = std::min(leftmost, c[j]);
        }
        EXPECT_NEAR(leftmost - t / 2, lefts[k], 1e-6) << "digit " << k;
    }
}

TEST_F(Readout, DimSegmentsGoFirstThenLitOnesInLetterOrder)
{
    struct Case
    {
        char ch;
        const char* order;
        const char* lit;
    };
    for (const Case& c : {Case{'8', "abcdefg", "abcdefg"}, Case{'1', "adefgbc", "bc"}, Case{'x', "abcdefg", ""},
                          Case{'7', "defgabc", "abc"}}) {
        DisplayList items;
        draw_seven_seg(items, geometry_, 30.5, 62.35, c.ch, "#123456");
        const std::vector<Polygon> bars = all_of<Polygon>(items);
        ASSERT_EQ(bars.size(), 7u) << c.ch;
        const std::vector<char> letters = segment_letters(bars);
        EXPECT_EQ(std::string(letters.begin(), letters.end()), c.order) << c.ch;
        const std::string lit(c.lit);
        for (size_t i = 0; i < bars.size(); ++i)
            EXPECT_EQ(bars[i].fill.name(), i >= 7 - lit.size() ? "#123456" : "#242424") << c.ch << " bar " << i;
    }
}

TEST_F(Readout, SlantShearsByHeightAboveTheBottom)
{
    const std::vector<Point> outline{{10, 50}, {20, 10}, {5, 30}};
    // With top 10 and height 40 the bottom is at y = 50. The point there stays put, the one 40
    // above moves right by 3.2 and the one 20 above by 1.6; y never changes.
    EXPECT_EQ(slant(outline, 10, 40), (Coords{10, 50, 20 + 40 * 0.08, 10, 5 + 20 * 0.08, 30}));
}

TEST_F(Readout, AlarmBlinksDigitsAndColonTogether)
{
    alarm_up(true);
    DisplayList items = readout_pass();
    EXPECT_EQ(readout_text(items), "0000");
    for (const Polygon& bar : all_of<Polygon>(items))
        EXPECT_TRUE(bar.fill.name() == "#ff2b2b" || bar.fill.name() == "#242424");
    for (const Oval& dot : all_of<Oval>(items))
        EXPECT_EQ(dot.fill.name(), "#ff2b2b");

    state_.blink = false;
    items = readout_pass();
    ASSERT_EQ(items.size(), 30u);
    for (const Polygon& bar : all_of<Polygon>(items))
        EXPECT_EQ(bar.fill.name(), "#242424");
    for (const Oval& dot : all_of<Oval>(items))
        EXPECT_EQ(dot.fill.name(), "#242424");
}

TEST_F(Readout, ColonDotsGoDimWhenNotLit)
{
    for (const bool lit : {true, false}) {
        state_.colon_lit = lit;
        const std::vector<Oval> dots = colon();
        ASSERT_EQ(dots.size(), 2u);
        for (const Oval& dot : dots)
            EXPECT_EQ(dot.fill.name(), lit ? "#f2f2f2" : "#242424");
    }
}

} // namespace
} // namespace pimbrel::test
