/*
 * Holds the colours that the drawing passes and the hint text share.
 */
#pragma once

#include "core/Color.h"

// The colours of the dial face.
namespace pimbrel {

inline constexpr Color C_DIAL_BG = "#141414";
inline constexpr Color C_DIAL_EDGE = "#3a3a3a";
inline constexpr Color C_TICK_ON = "#d81f26";
inline constexpr Color C_ALARM = "#ff2b2b";

inline constexpr Color C_LCD_ON = "#f2f2f2";
inline constexpr Color C_LCD_OFF = "#242424";

inline constexpr Color C_LABEL = "#8a8a8a";
inline constexpr Color C_BTN = "#9a9a9a";
inline constexpr Color C_BTN_HOVER = "#ffffff";
// Equal to C_TICK_ON in value but used for flash texts, so either can change alone.
inline constexpr Color C_HINT = "#d81f26";

} // namespace pimbrel
