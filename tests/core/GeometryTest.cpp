/*
 * Builds a Geometry for each of five DPI scales and compares its measurements with a table of
 * expected numbers. Lengths grow with the unit, which is 0.65 times the scale, while the overall
 * size is a whole number of pixels. The centre and the vertical places follow from that rounded
 * size, so they don't grow strictly in step with the scale.
 */
#include "core/Geometry.h"

#include <gtest/gtest.h>

using pimbrel::Geometry;

namespace {

struct Row
{
    double scale, s, disc_radius, tick_inner, tick_end, tick_outer;
    int size;
    // Here c is half of size, and the vertical places are counted from it: at 1.25 the digits sit
    // at 103 - 6 * 0.8125 = 98.125.
    double c, digit_w, digit_h, digit_t, digit_gap, colon_w, colon_gap, digits_cy, icon_cy, btn_cy, hint_cy;
};

// The measurements at common DPI scales.
const Row ROWS[] = {
    {1.0, 0.65, 66.95, 70.2, 77.35, 79.95, 165, 82.5, 19.5, 32.5, 4.875, 3.9, 7.8, 5.2, 78.6, 42.2, 120.2, 134.5},
    {1.25, 0.8125, 83.6875, 87.75, 96.6875, 99.9375, 206, 103.0, 24.375, 40.625, 6.09375, 4.875, 9.75, 6.5, 98.125,
     52.625, 150.125, 168.0},
    {1.5, 0.975, 100.425, 105.3, 116.025, 119.925, 248, 124.0, 29.25, 48.75, 7.3125, 5.85, 11.7, 7.8, 118.15, 63.55,
     180.55, 202.0},
    {2.0, 1.3, 133.9, 140.4, 154.7, 159.9, 330, 165.0, 39.0, 65.0, 9.75, 7.8, 15.6, 10.4, 157.2, 84.4, 240.4, 269.0},
    {2.5, 1.625, 167.375, 175.5, 193.375, 199.875, 413, 206.5, 48.75, 81.25, 12.1875, 9.75, 19.5, 13.0, 196.75, 105.75,
     300.75, 336.5},
};

TEST(Geometry, MatchesTableAtCommonScales)
{
    constexpr double EPS = 1e-9;
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.scale);
        const Geometry g(r.scale);
        EXPECT_DOUBLE_EQ(g.dpi_scale, r.scale);
        EXPECT_NEAR(g.unit, r.s, EPS);
        EXPECT_NEAR(g.disc_radius, r.disc_radius, EPS);
        EXPECT_NEAR(g.tick_inner, r.tick_inner, EPS);
        EXPECT_NEAR(g.tick_end, r.tick_end, EPS);
        EXPECT_NEAR(g.tick_outer, r.tick_outer, EPS);
        // Compared exactly because it is whole: 165 * 1.25 = 206.25 gives 206, and 165 * 1.5 =
        // 247.5 gives 248.
        EXPECT_EQ(g.size, r.size);
        EXPECT_DOUBLE_EQ(g.cx, r.c);
        EXPECT_DOUBLE_EQ(g.cy, r.c);
        EXPECT_NEAR(g.digit_w, r.digit_w, EPS);
        EXPECT_NEAR(g.digit_h, r.digit_h, EPS);
        EXPECT_NEAR(g.digit_t, r.digit_t, EPS);
        EXPECT_NEAR(g.digit_gap, r.digit_gap, EPS);
        EXPECT_NEAR(g.colon_w, r.colon_w, EPS);
        EXPECT_NEAR(g.colon_gap, r.colon_gap, EPS);
        EXPECT_NEAR(g.digits_cy, r.digits_cy, EPS);
        EXPECT_NEAR(g.icon_cy, r.icon_cy, EPS);
        EXPECT_NEAR(g.btn_cy, r.btn_cy, EPS);
        EXPECT_NEAR(g.hint_cy, r.hint_cy, EPS);
        // The two helpers differ by the factor 0.65: at scale 2, px(10) is 13 and dpi_px(10) is
        // 20.
        EXPECT_NEAR(g.px(10), 10 * r.s, EPS);
        EXPECT_NEAR(g.dpi_px(10), 10 * r.scale, EPS);
    }
}

} // namespace
