#pragma once

#include "core/Settings.h"

// The window's opacity: 0.3 to 1.0 in steps of 0.05, two decimals.
namespace pimbrel {

inline constexpr double OPACITY_MIN = 0.3;
inline constexpr double OPACITY_MAX = 1.0;
inline constexpr double OPACITY_STEP = 0.05;

// A stored or requested opacity made valid: rounded to two decimals and
// limited to the range; anything unreadable is fully opaque.
double clamp_opacity(const Settings::Value& value);

} // namespace pimbrel
