#pragma once

#include "dial/DisplayList.h"
#include "dial/paint.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace pimbrel::test {

// `items` painted on a transparent square image of `size` pixels that says
// it has `dpi` dots per inch, as the text sizes read it.
inline QImage painted(const DisplayList& items, int dpi = 96, int size = 100)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int dots_per_meter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_meter);
    image.setDotsPerMeterY(dots_per_meter);
    QPainter painter(&image);
    paint_items(painter, items);
    return image;
}

} // namespace pimbrel::test
