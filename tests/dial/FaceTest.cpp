// The dial pass (discs and tick ring) and the rounded rectangle.
#include "dial_reading.h"

#include "core/Geometry.h"
#include "support/whole_dial.h"
#include "dial/face_constants.h"

#include <cmath>

namespace pimbrel::test {
namespace {

class DialFace : public FaceFixture
{
protected:
    DisplayList dial_pass() { return pass(draw_face); }

    std::vector<Polygon> ticks() { return all_of<Polygon>(dial_pass()); }

    // A running 5-minute countdown with `left` seconds to go.
    void running_with(double left)
    {
        const double started = clock_.now();
        ASSERT_TRUE(core_.start());
        clock_.set(started + 300.0 - left);
    }
};

double distance(const Coords& c, size_t p, size_t q)
{
    // Coordinates lie flat as x, y pairs: corner p has its x at 2p and its y at 2p + 1.
    return std::hypot(c[2 * p] - c[2 * q], c[2 * p + 1] - c[2 * q + 1]);
}

TEST_F(DialFace, DrawsOuterDiscRingAndInnerDiscInOrder)
{
    const DisplayList items = dial_pass();
    // Two discs with sixty ticks between them.
    ASSERT_EQ(items.size(), 62u);
    const Oval outer = std::get<Oval>(items.front());
    // Both boxes are centred on 82.5: the outer disc has radius 79.95 and the inner one 66.95.
    expect_rect_near(outer.box, {2.55, 2.55, 162.45, 162.45}, 1e-6);
    EXPECT_EQ(outer.fill.name(), "#141414");
    EXPECT_EQ(outer.outline.name(), "#3a3a3a");
    const Oval inner = std::get<Oval>(items.back());
    expect_rect_near(inner.box, {15.55, 15.55, 149.45, 149.45}, 1e-6);
    EXPECT_EQ(inner.fill.name(), "#141414");
    EXPECT_EQ(inner.outline.name(), "#ffffff");
    // Leaves out the first and the last item, which are the discs.
    for (size_t i = 1; i + 1 < items.size(); ++i) {
        const Polygon tick = std::get<Polygon>(items[i]);
        EXPECT_EQ(tick.fill.name(), "#d81f26");
        EXPECT_EQ(tick.outline.name(), "");
    }
}

TEST_F(DialFace, TickCornersAtScaleOne)
{
    const std::vector<Polygon> ring = ticks();
    ASSERT_EQ(ring.size(), 60u);
    // Worked values are given to two decimals.
    expect_coords_near(ring[0].coords, {79.85, 12.35, 79.58, 5.2, 85.42, 5.2, 85.15, 12.35}, 0.005);
    expect_coords_near(ring[15].coords, {152.65, 79.85, 159.8, 79.58, 159.8, 85.42, 152.65, 85.15}, 0.005);
    // Corners 1 and 2 form the outer edge, 0 and 3 the inner one. The tick is wider outside, 5.83
    // against 5.29.
    EXPECT_NEAR(distance(ring[0].coords, 1, 2), 5.83, 0.005);
    EXPECT_NEAR(distance(ring[0].coords, 0, 3), 5.29, 0.005);
    // Tick 30 stands at 6 o'clock, tick 45 at 9.
    EXPECT_NEAR((ring[30].coords[0] + ring[30].coords[6]) / 2, 82.5, 1e-9);
    // The y axis points down, so a larger y is the lower half of the dial.
    EXPECT_GT(ring[30].coords[1], 82.5);
    EXPECT_NEAR((ring[45].coords[1] + ring[45].coords[7]) / 2, 82.5, 1e-9);
    EXPECT_LT(ring[45].coords[0], 82.5);
}

TEST_F(DialFace, OutlineWidthsFollowTheScaleUnrounded)
{
    struct Case
    {
        double scale;
        double outer;
        double inner;
    };
    for (const Case& c : {Case{1.0, 1.0, 1.0}, Case{1.5, 1.4625, 1.17}, Case{2.0, 1.95, 1.56}}) {
        geometry_ = Geometry(c.scale);
        const DisplayList items = dial_pass();
        EXPECT_NEAR(std::get<Oval>(items.front()).width, c.outer, 1e-6) << c.scale;
        EXPECT_NEAR(std::get<Oval>(items.back()).width, c.inner, 1e-6) << c.scale;
    }
}

TEST_F(DialFace, LitTicksAreThoseOfTheTimeLeftFromTwelveOClock)
{
    const std::vector<Polygon> full = ticks();
    struct Case
    {
        double left;
        size_t lit;
    };
    // A hair above a sixtieth still lights only the ticks below it.
    for (const Case& c :
         {Case{295.01, 60}, Case{295.0000000001, 59}, Case{295, 59}, Case{150, 30}, Case{5, 1}, Case{0.001, 1}}) {
        clock_.set(1000.0);
        core_.reset();
        running_with(c.left);
        const std::vector<Polygon> ring = ticks();
        EXPECT_EQ(ring.size(), c.lit) << c.left << " s left";
        EXPECT_TRUE(std::equal(ring.begin(), ring.end(), full.begin())) << c.left << " s left";
    }
}

TEST_F(DialFace, ZeroMinutesShowsNoTick)
{
    core_.apply_minutes(0);
    EXPECT_TRUE(ticks().empty());
    EXPECT_EQ(dial_pass().size(), 2u);
}

TEST_F(DialFace, AlarmBlinksTheWholeRing)
{
    alarm_up(true);
    const std::vector<Polygon> on = ticks();
    ASSERT_EQ(on.size(), 60u);
    for (const Polygon& tick : on)
        EXPECT_EQ(tick.fill.name(), "#ff2b2b");
    state_.blink = false;
    EXPECT_TRUE(ticks().empty());
}

TEST_F(DialFace, WholeDialStaysWithinItsItemBudgetInPassOrder)
{
    state_.hover = Region::Help;
    sync();
    const DisplayList items = draw_dial(state_, geometry_);
    // All ticks, the readout, labels, a highlighted button and the hint.
    EXPECT_EQ(items.size(), 102u);
    DisplayList passes;
    for (const DisplayList& part :
         {pass(draw_face), pass(draw_digits), pass(draw_labels), pass(draw_buttons), pass(draw_hint)})
        passes.insert(passes.end(), part.begin(), part.end());
    EXPECT_EQ(items, passes);
}

TEST_F(DialFace, RoundedRectangleHasNinePointsPerCorner)
{
    // The list already holds an item, so the index returned for the new shape must be 1 and not 0.
    DisplayList items{Line{}};
    EXPECT_EQ(rounded_rect(items, 0, 0, 46, 20, 6, "#2b2b2b", {}), 1u);
    ASSERT_EQ(items.size(), 2u);
    const Polygon shape = std::get<Polygon>(items[1]);
    EXPECT_EQ(shape.fill.name(), "#2b2b2b");
    EXPECT_EQ(shape.outline.name(), "");
    // Four corners of nine points with two numbers each make 72. The path begins at the top right
    // and runs clockwise: points 1 to 9 lead from 40, 0 to 46, 6 around the centre at 40, 6.
    ASSERT_EQ(shape.coords.size(), 72u);
    struct Case
    {
        size_t nth; // counted from 1
        Point at;
    };
    for (const Case& c : {Case{1, {40, 0}}, Case{9, {46, 6}}, Case{10, {46, 14}}, Case{18, {40, 20}}, Case{19, {6, 20}},
                          Case{27, {0, 14}}, Case{28, {0, 6}}, Case{36, {6, 0}}}) {
        EXPECT_NEAR(shape.coords[2 * (c.nth - 1)], c.at.x, 1e-6) << "point " << c.nth;
        EXPECT_NEAR(shape.coords[2 * (c.nth - 1) + 1], c.at.y, 1e-6) << "point " << c.nth;
    }
    // Between the ends of a corner the points keep to its circle.
    EXPECT_NEAR(std::hypot(shape.coords[8] - 40, shape.coords[9] - 6), 6, 1e-9);
}

} // namespace
} // namespace pimbrel::test
