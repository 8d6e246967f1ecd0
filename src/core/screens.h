#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace pimbrel {

// A screen of the desktop in pixels, at its place in the desktop's space.
struct ScreenRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Whether a dial of side `size` with its top-left corner at (x, y) keeps
// enough of itself on one of `screens` to be grabbed: 60 pixels across and
// the top strip within the same screen.
bool on_any_screen(double x, double y, int size, const std::vector<ScreenRect>& screens);

// Where the dial goes when it has no place of its own: near the bottom
// right of `primary`, its right margin measured from the nearer of the
// screen's right edge and that of `available` (the screen less its taskbars
// and panels), so that a panel on the right keeps the margin too; then moved
// just inside `available` where it would reach out of it.
ScreenPoint default_dial_place(const ScreenRect& primary, const ScreenRect& available, int size, double scale);

// Where a dial of side `size` goes when its scale changes: its centre kept
// at (cx, cy), to the nearest pixel, then moved back inside `screen`, if
// any, on each side where it lay inside it `before` (its old rectangle).
ScreenPoint centred_place(double cx, double cy, int size, const ScreenRect& before,
                          const std::optional<ScreenRect>& screen);

// The first of `screens` that holds `point`, if any.
std::optional<ScreenRect> screen_at(ScreenPoint point, const std::vector<ScreenRect>& screens);

// The DPI that the X resources `resources` (the text of the root window's
// RESOURCE_MANAGER) give in Xft.dpi, read as Qt reads it at start: a whole
// positive number; none when absent or unreadable.
std::optional<int> xft_dpi_of(std::string_view resources);

} // namespace pimbrel
