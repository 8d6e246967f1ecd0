#pragma once

#include <QString>

class QWidget;

// Colours for the help window's plain widgets and flat buttons.
namespace pimbrel::style {

// Paints `widget`'s background with `bg` and, if given, its text with `fg`.
void set_colors(QWidget* widget, const char* bg, const char* fg = nullptr);

// A borderless button with an inset of pad_x × pad_y around its text, and
// its own colours while pressed.
QString flat_button(const char* bg, const char* fg, int pad_x, int pad_y);

} // namespace pimbrel::style
