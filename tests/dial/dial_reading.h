#pragma once

// The dial's drawing passes in tests, and reading their display list back:
// which segments a digit lights, what the readout says, where ink lands in a
// painted image.
#include "support/fake_clock.h"
#include "core/Geometry.h"
#include "core/TimerCore.h"
#include "dial/DialState.h"
#include "dial/DisplayList.h"
#include "dial/face_constants.h"
#include "dial/passes.h"
#include "dial/readout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace pimbrel::test {

// The ring's layers together: the outer disc, the lit ticks, the inner disc.
inline void draw_face(DisplayList& items, const RingInput& input, const Geometry& geometry)
{
    draw_outer_disc(items, geometry);
    draw_ticks(items, input, geometry);
    draw_inner_disc(items, geometry);
}

inline void expect_coords_near(std::span<const double> got, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << "coordinate " << i;
}

inline void expect_rect_near(const Rect& got, const Rect& want, double tol)
{
    expect_coords_near(std::vector<double>{got.x0, got.y0, got.x1, got.y1}, {want.x0, want.y0, want.x1, want.y1}, tol);
}

// The dial at DPI scale 1.0 showing a countdown, its drawing passes run one
// at a time. The time shown comes from a real countdown on a fake clock;
// the rest of the state is set by each test.
class FaceFixture : public ::testing::Test
{
protected:
    template <class Input>
    using Pass = void (*)(DisplayList&, const Input&, const Geometry&);

    // The items that one pass, e.g. draw_face, draws from its layer's input.
    template <class Input>
    DisplayList pass(Pass<Input> draw)
    {
        sync();
        DisplayList items;
        draw(items, Input::of(state_), geometry_);
        return items;
    }

    // Takes the time left and the phase from the countdown.
    void sync()
    {
        state_.display_seconds = core_.display_seconds();
        state_.lit_ticks = lit_ticks(core_.fraction());
        if (state_.phase != Phase::Alarm)
            state_.phase = core_.running()            ? Phase::Running
                : core_.state() == TimerState::Paused ? Phase::Paused
                                                      : Phase::Idle;
    }

    // A finished 5-minute countdown with the alarm up in the given phase.
    void alarm_up(bool blink)
    {
        ASSERT_TRUE(core_.start());
        clock_.advance(301);
        ASSERT_TRUE(core_.poll());
        state_.phase = Phase::Alarm;
        state_.blink = blink;
    }

    FakeClock clock_{1000.0};
    TimerCore core_{clock_, 5};
    DialState state_;
    Geometry geometry_{1.0};
};

// Position to `tol`, everything else exactly.
inline void expect_text(const Text& got, const Text& want, double tol = 1e-6)
{
    EXPECT_NEAR(got.x, want.x, tol) << want.text;
    EXPECT_NEAR(got.y, want.y, tol) << want.text;
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.fill, want.fill) << want.text;
    EXPECT_EQ(got.font, want.font) << want.text;
    EXPECT_EQ(got.anchor, want.anchor) << want.text;
}

template <class T>
std::vector<T> all_of(const DisplayList& items)
{
    std::vector<T> out;
    for (const Item& item : items)
        if (const T* t = std::get_if<T>(&item))
            out.push_back(*t);
    return out;
}

inline const Text& text_item(const DisplayList& items, const std::string& text)
{
    for (const Item& item : items)
        if (const Text* t = std::get_if<Text>(&item); t != nullptr && t->text == text)
            return *t;
    throw std::runtime_error("no text " + text);
}

// The segment letters of the bars in one digit's polygons, found from where
// each bar lies in the digit's cell once the slant is taken out.
inline std::vector<char> segment_letters(const std::vector<Polygon>& bars)
{
    std::vector<std::vector<Point>> upright;
    double left = 1e9;
    double right = -1e9;
    double top = 1e9;
    double bottom = -1e9;
    for (const Polygon& bar : bars) {
        std::vector<Point> points;
        for (size_t i = 0; i + 1 < bar.coords.size(); i += 2)
            points.push_back({bar.coords[i], bar.coords[i + 1]});
        upright.push_back(points);
        for (const Point& p : points) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    for (auto& points : upright)
        for (Point& p : points) {
            p.x -= (bottom - p.y) * SLANT;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
    std::vector<char> letters;
    for (const auto& points : upright) {
        double mx = 0;
        double my = 0;
        for (const Point& p : points) {
            mx += p.x / points.size();
            my += p.y / points.size();
        }
        const double rx = (mx - left) / (right - left);
        const double ry = (my - top) / (bottom - top);
        if (ry < 0.15)
            letters.push_back('a');
        else if (ry > 0.85)
            letters.push_back('d');
        else if (std::abs(ry - 0.5) < 0.1)
            letters.push_back('g');
        else if (ry < 0.5)
            letters.push_back(rx > 0.5 ? 'b' : 'f');
        else
            letters.push_back(rx > 0.5 ? 'c' : 'e');
    }
    return letters;
}

// The character whose lit segments are exactly `lit`, '?' if none.
inline char character_of(std::string lit)
{
    std::sort(lit.begin(), lit.end());
    for (const auto& [ch, segments] : SEGMENTS)
        if (std::string(segments) == lit)
            return ch;
    return '?';
}

// The four characters a readout pass shows: 7 bars per digit and the two
// colon dots after the second digit.
inline std::string readout_text(const DisplayList& readout)
{
    std::string text;
    for (const size_t first : {0u, 7u, 16u, 23u}) {
        std::vector<Polygon> bars;
        for (size_t i = first; i < first + 7; ++i)
            bars.push_back(std::get<Polygon>(readout.at(i)));
        const std::vector<char> letters = segment_letters(bars);
        std::string lit;
        for (size_t i = 0; i < bars.size(); ++i)
            if (bars[i].fill != C_LCD_OFF)
                lit += letters[i];
        text += character_of(lit);
    }
    return text;
}

// The bounding box of every pixel with some ink in it.
inline QRect ink_box(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace pimbrel::test
