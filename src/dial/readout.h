#pragma once

#include "core/Geometry.h"
#include "core/two_digits.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

// The seven-segment readout's table and layout, shared by the readout and
// the letters under it.
namespace pimbrel {

// Horizontal shift to the right per pixel of height above a digit's bottom.
inline constexpr double SLANT = 0.08;

// Segments a (top), b (upper right), c (lower right), d (bottom),
// e (lower left), f (upper left), g (middle) lit for each character.
inline constexpr std::array<std::pair<char, std::string_view>, 12> SEGMENTS{{
    {'0', "abcdef"},
    {'1', "bc"},
    {'2', "abdeg"},
    {'3', "abcdg"},
    {'4', "bcfg"},
    {'5', "acdfg"},
    {'6', "acdefg"},
    {'7', "abc"},
    {'8', "abcdefg"},
    {'9', "abcdfg"},
    {'-', "g"},
    {' ', ""},
}};

// The lit segments of `ch`; none for a character outside the table.
constexpr std::string_view lit_segments(char ch)
{
    for (const auto& [c, segments] : SEGMENTS)
        if (c == ch)
            return segments;
    return {};
}

// Four digits, the colon and the gaps between them.
inline double readout_width(const Geometry& g) { return 4 * g.digit_w + 2 * g.digit_gap + 2 * g.colon_gap + g.colon_w; }

} // namespace pimbrel
