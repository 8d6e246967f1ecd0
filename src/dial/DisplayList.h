#pragma once

#include "core/Color.h"
#include "dial/units.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace pimbrel {

struct Point
{
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// Left, top, right, bottom.
struct Rect
{
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    bool operator==(const Rect&) const = default;
};

struct Font
{
    std::string family = "Arial";
    double points = 10;
    bool bold = true;
    // The height to paint in pixels; 0 paints `points` at the screen's DPI.
    double pixels = 0;

    // The height in pixels on a screen `scale` times 96 DPI.
    double pixels_at(double scale) const { return pixels > 0 ? pixels : points_to_pixels(points, scale); }
    // The point size to paint with on a device of `dpi`.
    double points_on(double dpi) const { return pixels > 0 ? pixels_to_points(pixels, dpi) : points; }

    bool operator==(const Font&) const = default;
};

// Flat coordinates x1, y1, x2, y2, ... held in place: drawing a polygon or a
// line allocates nothing. The largest shape, a rounded rectangle, has 36
// points.
class Coords
{
public:
    static constexpr size_t CAPACITY = 72;

    Coords() = default;
    Coords(std::initializer_list<double> values)
    {
        for (const double v : values)
            push_back(v);
    }

    void push_back(double v)
    {
        if (size_ == CAPACITY)
            throw std::length_error("Coords: more than 36 points");
        values_[size_++] = v;
    }
    void clear() { size_ = 0; }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const double* data() const { return values_.data(); }
    const double* begin() const { return values_.data(); }
    const double* end() const { return values_.data() + size_; }
    double operator[](size_t i) const { return values_[i]; }

    bool operator==(const Coords& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    std::array<double, CAPACITY> values_{};
    size_t size_ = 0;
};

// The dial is drawn into a list of these plain items; a colour of none
// leaves that part out.
struct Oval
{
    Rect box;
    Color fill;
    Color outline;
    double width = 1.0;
    bool operator==(const Oval&) const = default;
};

struct Polygon
{
    Coords coords;
    Color fill;
    Color outline;
    double width = 1.0;
    bool operator==(const Polygon&) const = default;
};

struct Line
{
    Coords coords;
    Color fill;
    double width = 1.0;
    bool operator==(const Line&) const = default;
};

// An open arc of the ellipse in `box`; angles in degrees, counter-clockwise
// from 3 o'clock as on a canvas.
struct Arc
{
    Rect box;
    double start = 0;
    double extent = 0;
    Color outline;
    double width = 1.0;
    bool operator==(const Arc&) const = default;
};

struct Text
{
    enum class Anchor { Center, North };
    double x = 0;
    double y = 0;
    std::string text;
    Color fill;
    Font font;
    Anchor anchor = Anchor::Center;
    bool operator==(const Text&) const = default;
};

using Item = std::variant<Oval, Polygon, Line, Arc, Text>;
using DisplayList = std::vector<Item>;

} // namespace pimbrel
