#include "help/HelpWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace pimbrel {

void HelpWindow::place_beside(const QWidget& dial)
{
    const QSize size = sizeHint();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screen_size = screen != nullptr ? screen->geometry().size() : size;
    const QPoint place =
        beside(size, screen_size, dial.pos(), dial.width(), len(12), len(46), len(56));
    setFixedSize(size);
    move(place);
}

QPoint HelpWindow::beside(QSize size, QSize screen, QPoint dial, int dial_size, int gap, int chrome, int reserve)
{
    const int w = size.width();
    const int h = size.height();
    int x = dial.x() + dial_size + gap;
    if (x + w > screen.width())
        x = dial.x() - w - gap;
    int y = dial.y() + dial_size / 2 - h / 2;
    // Upper bound first: a window wider or taller than the room ends at
    // the left edge or just under the title-bar room.
    x = std::max(0, std::min(x, screen.width() - w));
    y = std::max(chrome, std::min(y, screen.height() - reserve - h));
    return {x, y};
}

} // namespace pimbrel
