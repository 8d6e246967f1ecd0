#pragma once

#include <QColor>
#include <QObject>

class QWidget;

namespace pimbrel {

// Shows which control has the keyboard focus: a ring drawn inside the edge
// of the widget while it has it, over what the widget paints, so that
// nothing moves. It belongs to the widget it watches.
class FocusRing : public QObject
{
public:
    static void attach(QWidget* widget, const QColor& color, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing(QWidget* widget, const QColor& color, int width);

    QColor color_;
    int width_;
};

} // namespace pimbrel
