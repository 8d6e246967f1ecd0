#pragma once

#include "dial/DisplayList.h"

#include <QWidget>

namespace pimbrel {

// The drawing surface that fills the dial window. It paints the display
// list it was last handed, and repaints only when that list changed.
class DialCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DialCanvas(QWidget* parent);

    // Hands over a freshly built list; schedules a paint only if it differs
    // from what is on screen.
    void show_items(const DisplayList& items);

    const DisplayList& painted() const { return items_; }
    int paint_count() const { return paint_count_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayList items_;
    int paint_count_ = 0;
};

} // namespace pimbrel
