#include "core/screens.h"

#include <algorithm>

namespace pimbrel {

namespace {

// How much of the dial must stay on a screen: its width across and room
// below the top for the grab.
constexpr int GRAB_MARGIN = 60;
constexpr int TOP_SLACK = 20;
// The default place's distance from the right and bottom edges, before scaling.
constexpr int DEFAULT_RIGHT = 40;
constexpr int DEFAULT_BOTTOM = 120;

bool grabbable_on(double x, double y, int size, const ScreenRect& s)
{
    return s.x - size + GRAB_MARGIN < x && x < s.x + s.width - GRAB_MARGIN && s.y - TOP_SLACK < y
        && y < s.y + s.height - GRAB_MARGIN;
}

} // namespace

bool on_any_screen(double x, double y, int size, const std::vector<ScreenRect>& screens)
{
    for (const ScreenRect& screen : screens)
        if (grabbable_on(x, y, size, screen))
            return true;
    return false;
}

ScreenPoint default_dial_place(const ScreenRect& primary, const ScreenRect& available, int size, double scale)
{
    const int x = primary.x + primary.width - size - static_cast<int>(DEFAULT_RIGHT * scale);
    const int y = primary.y + primary.height - size - static_cast<int>(DEFAULT_BOTTOM * scale);
    // The far edges first, so that an area smaller than the dial keeps its top left.
    return {std::max(available.x, std::min(x, available.x + available.width - size)),
            std::max(available.y, std::min(y, available.y + available.height - size))};
}

std::optional<ScreenRect> screen_at(ScreenPoint point, const std::vector<ScreenRect>& screens)
{
    for (const ScreenRect& s : screens)
        if (s.x <= point.x && point.x < s.x + s.width && s.y <= point.y && point.y < s.y + s.height)
            return s;
    return std::nullopt;
}

} // namespace pimbrel
