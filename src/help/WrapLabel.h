#pragma once

#include <QLabel>

namespace pimbrel {

// A word-wrapped label that asks for the width its text takes when wrapped
// at a given width, and never wraps narrower than a floor. Once laid out it
// wraps at whatever width it is given, but not below the floor.
class WrapLabel : public QLabel
{
public:
    WrapLabel(const QString& text, int wrap_width, int floor, QWidget* parent);

    int wrap_width() const { return wrap_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize wrapped_size(int width) const;

    int wrap_;
    int floor_;
};

} // namespace pimbrel
