/*
 * Colours widgets through their palette and buttons through a style sheet, both from colour
 * strings such as "#333333".
 */
#include "help/style.h"

#include <QPalette>
#include <QWidget>

namespace pimbrel::style {

namespace {

constexpr const char* ACTIVE_BG = "#333333";
constexpr const char* ACTIVE_FG = "#ffffff";

} // namespace

void set_colors(QWidget* widget, const char* bg, const char* fg)
{
    // Starting from the widget's own palette keeps its other colours, and the text colour too when
    // fg is null.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(bg));
    if (fg != nullptr)
        palette.setColor(QPalette::WindowText, QColor(fg));
    widget->setPalette(palette);
    // Without this a plain QWidget doesn't fill its background from the palette.
    widget->setAutoFillBackground(true);
}

QString flat_button(const char* bg, const char* fg, int pad_x, int pad_y)
{
    // arg() fills the lowest numbers left, so the order of the calls counts. A style sheet takes
    // vertical padding first, hence pad_y before pad_x.
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: none; outline: none; padding: %3px %4px; }"
               " QPushButton:pressed { background-color: %5; color: %6; }")
        .arg(QString::fromUtf8(bg), QString::fromUtf8(fg))
        .arg(pad_y)
        .arg(pad_x)
        .arg(QString::fromUtf8(ACTIVE_BG), QString::fromUtf8(ACTIVE_FG));
}

} // namespace pimbrel::style
