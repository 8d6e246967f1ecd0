#pragma once

// The colours of the dial face and the size of its tick ring; the tray icon
// counts lit ticks with TICK_COUNT too.
namespace pimbrel {

inline constexpr int TICK_COUNT = 60;

inline constexpr const char* C_DIAL_BG = "#141414";
inline constexpr const char* C_DIAL_EDGE = "#3a3a3a";
inline constexpr const char* C_TICK_ON = "#d81f26";
inline constexpr const char* C_ALARM = "#ff2b2b";

inline constexpr const char* C_LCD_ON = "#f2f2f2";
inline constexpr const char* C_LCD_OFF = "#242424";

inline constexpr const char* C_LABEL = "#8a8a8a";
inline constexpr const char* C_BTN = "#9a9a9a";
inline constexpr const char* C_BTN_HOVER = "#ffffff";
inline constexpr const char* C_HINT = "#d81f26";

} // namespace pimbrel
