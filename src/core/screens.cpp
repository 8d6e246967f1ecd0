#include "core/screens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pimbrel {

namespace {

// How much of the dial must stay on a screen: its width across and room
// below the top for the grab.
constexpr int GRAB_MARGIN = 60;
constexpr int TOP_SLACK = 20;
// The default place's distance from the right and bottom edges, before scaling.
constexpr int DEFAULT_RIGHT = 40;
constexpr int DEFAULT_BOTTOM = 120;

// The start of a span of `size` centred on `centre`, whole, halves going up.
int centred_start(double centre, int size) { return static_cast<int>(std::floor(centre - size / 2.0 + 0.5)); }

// `start` moved back inside [low, high) on each side the old span
// [old_start, old_end) did not cross; the low side wins when both bind.
int kept_inside(int start, int size, int old_start, int old_end, int low, int high)
{
    if (old_end <= high)
        start = std::min(start, high - size);
    if (old_start >= low)
        start = std::max(start, low);
    return start;
}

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
    const int right = std::min(primary.x + primary.width, available.x + available.width);
    const int x = right - size - static_cast<int>(DEFAULT_RIGHT * scale);
    const int y = primary.y + primary.height - size - static_cast<int>(DEFAULT_BOTTOM * scale);
    // The far edges first, so that an area smaller than the dial keeps its top left.
    return {std::max(available.x, std::min(x, available.x + available.width - size)),
            std::max(available.y, std::min(y, available.y + available.height - size))};
}

ScreenPoint centred_place(double cx, double cy, int size, const ScreenRect& before,
                          const std::optional<ScreenRect>& screen)
{
    if (!screen)
        return {centred_start(cx, size), centred_start(cy, size)};
    return {kept_inside(centred_start(cx, size), size, before.x, before.x + before.width, screen->x,
                        screen->x + screen->width),
            kept_inside(centred_start(cy, size), size, before.y, before.y + before.height, screen->y,
                        screen->y + screen->height)};
}

std::optional<ScreenRect> screen_at(ScreenPoint point, const std::vector<ScreenRect>& screens)
{
    for (const ScreenRect& s : screens)
        if (s.x <= point.x && point.x < s.x + s.width && s.y <= point.y && point.y < s.y + s.height)
            return s;
    return std::nullopt;
}

std::optional<int> xft_dpi_of(std::string_view resources)
{
    constexpr std::string_view KEY = "Xft.dpi";
    constexpr std::string_view BLANKS = " \t";
    std::optional<int> dpi;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || line.substr(0, colon) != KEY)
            continue;
        line.remove_prefix(colon + 1);
        const auto first = line.find_first_not_of(BLANKS);
        line = first == std::string_view::npos ? std::string_view{} : line.substr(first);
        line = line.substr(0, line.find_last_not_of(BLANKS) + 1);
        int value = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // The last good line wins, as in the resource database.
        if (error == std::errc{} && rest == line.data() + line.size() && value > 0)
            dpi = value;
    }
    return dpi;
}

} // namespace pimbrel
