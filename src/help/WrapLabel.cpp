/*
 * Measures the text wrapped at a trial width and offers the result as the size hint. The hint
 * follows wrap_, which a resize sets to the new width, while the minimum uses the floor: with a
 * floor of 150, a resize to 120 leaves wrap_ at 150.
 */
#include "help/WrapLabel.h"

#include <QResizeEvent>

#include <algorithm>
#include <climits>

namespace pimbrel {

WrapLabel::WrapLabel(const QString& text, int wrap_width, int floor, QWidget* parent)
    : QLabel(text, parent)
    , wrap_(std::max(wrap_width, floor))
    , floor_(floor)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize WrapLabel::wrapped_size(int width) const
{
    const QMargins m = contentsMargins();
    // The space around the text is taken off before measuring and added back after.
    const int extra = m.left() + m.right() + 2 * margin();
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - extra), INT_MAX / 2),
                                                  Qt::TextWordWrap | Qt::AlignLeft, this->text());
    const int w = text.width() + extra;
    return {w, heightForWidth(w)};
}

QSize WrapLabel::sizeHint() const { return wrapped_size(wrap_); }

QSize WrapLabel::minimumSizeHint() const { return wrapped_size(floor_); }

void WrapLabel::resizeEvent(QResizeEvent* event)
{
    wrap_ = std::max(floor_, event->size().width());
    QLabel::resizeEvent(event);
}

} // namespace pimbrel
