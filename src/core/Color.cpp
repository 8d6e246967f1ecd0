/*
 * Turns a colour into text; a stream gets "none" where name() gives an empty string.
 */
#include "core/Color.h"

#include <ostream>

namespace pimbrel {

std::string Color::name() const
{
    if (none_)
        return {};
    constexpr char DIGITS[] = "0123456789abcdef";
    std::string text = "#";
    // Goes from the top hex digit down: 0x1a2b3c gives 1 at shift 20 and c at shift 0.
    for (int shift = 20; shift >= 0; shift -= 4)
        text += DIGITS[(rgb_ >> shift) & 0xfu];
    return text;
}

std::ostream& operator<<(std::ostream& out, const Color& color)
{
    return out << (color.is_none() ? std::string("none") : color.name());
}

} // namespace pimbrel
