#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace pimbrel {

// An opaque RGB colour, or none at all. Written as "#rrggbb" where it is
// named, so the colour tables read as the colours they are.
class Color
{
public:
    // No colour: nothing is filled or stroked.
    constexpr Color() = default;
    // From a "#rrggbb" literal; anything else fails to compile.
    consteval Color(const char* hex) : rgb_(parse(hex)), none_(false) {}

    static constexpr Color from_rgb(std::uint32_t rgb)
    {
        Color color;
        color.rgb_ = rgb & 0xffffffu;
        color.none_ = false;
        return color;
    }

    constexpr bool is_none() const { return none_; }
    // 0xrrggbb; 0 for none.
    constexpr std::uint32_t rgb() const { return rgb_; }
    // "#rrggbb", or "" for none.
    std::string name() const;

    constexpr bool operator==(const Color&) const = default;

private:
    static consteval std::uint32_t parse(const char* hex)
    {
        if (hex[0] != '#')
            throw "a colour is written #rrggbb";
        std::uint32_t value = 0;
        for (int i = 1; i <= 6; ++i) {
            const char c = hex[i];
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                                   : throw "a colour is written #rrggbb";
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        if (hex[7] != '\0')
            throw "a colour is written #rrggbb";
        return value;
    }

    std::uint32_t rgb_ = 0;
    bool none_ = true;
};

std::ostream& operator<<(std::ostream& out, const Color& color);

} // namespace pimbrel
