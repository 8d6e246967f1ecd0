/*
 * Sizes the help window and works out where it goes. place_beside picks the screen, derives the
 * room between title bar and taskbar, has apply_size fix the window's size, and only then asks
 * beside for a position, which depends on that size. Content taller than the room goes through
 * scroll_body, which moves the middle into a scroll area.
 */
#include "help/HelpWindow.h"
#include "help/style.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pimbrel {

void HelpWindow::place_beside(const QWidget& dial)
{
    // The screen that holds the dial's centre, else the primary one.
    const QScreen* screen = QGuiApplication::screenAt(dial.geometry().center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(QPoint(), sizeHint());
    // At scale 1 a screen 1080 high leaves 1080 - 46 - 56 = 978.
    room_ = QSize(area.width(), area.height() - screen_px(46) - screen_px(56));
    apply_size();
    move(beside(size(), area, dial.pos(), dial.width(), screen_px(12), screen_px(46), screen_px(56)));
}

void HelpWindow::apply_size()
{
    frame_->setSizeConstraint(QLayout::SetFixedSize);
    frame_->activate();
    const QSize natural = sizeHint();
    // Before the first placement room_ is invalid, and the natural size stands.
    setFixedSize(room_.isValid() && natural.height() > room_.height() ? scroll_body(natural) : natural);
}

QSize HelpWindow::scroll_body(QSize natural)
{
    // The sections and the banner scroll between the header and the footer,
    // which stay in view.
    auto* stack = static_cast<QVBoxLayout*>(content_->layout());
    QWidget* body = content_->findChild<QWidget*>(QStringLiteral("body"));
    QWidget* support = content_->findChild<QWidget*>(QStringLiteral("support"));
    // Taken before the body leaves the layout, so the scroll area can go in at its place.
    const int at = stack->indexOf(body);
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("body_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    auto* middle = new QWidget;
    style::set_colors(middle, BG);
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* part : {body, support}) {
        stack->removeWidget(part);
        column->addWidget(part);
    }
    scroll->setWidget(middle);
    style::set_colors(scroll->viewport(), BG);
    stack->insertWidget(at, scroll, 1);
    scroll->show();
    // The fixed-size constraint would pull the window back to the layout's own hint, undoing the
    // size returned here.
    frame_->setSizeConstraint(QLayout::SetDefaultConstraint);
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    return {std::min(natural.width() + bar, room_.width()), room_.height()};
}

// For example, with a screen 1920 wide, a dial 200 wide at x 1500, a window 500 wide and a gap of
// 12, 1712 + 500 passes 1920, so x becomes 1500 - 500 - 12 = 988.
QPoint HelpWindow::beside(QSize size, QRect screen, QPoint dial, int dial_size, int gap, int chrome, int reserve)
{
    const int w = size.width();
    const int h = size.height();
    const int left = screen.x();
    const int right = screen.x() + screen.width();
    const int top = screen.y();
    const int bottom = screen.y() + screen.height();
    int x = dial.x() + dial_size + gap;
    if (x + w > right)
        x = dial.x() - w - gap;
    int y = dial.y() + dial_size / 2 - h / 2;
    // Upper bound first: a window wider or taller than the room ends at
    // the left edge or just under the title-bar room.
    x = std::max(left, std::min(x, right - w));
    y = std::max(top + chrome, std::min(y, bottom - reserve - h));
    return {x, y};
}

} // namespace pimbrel
