#include "dial/paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace pimbrel {

namespace {

constexpr double BASE_DPI = 96.0;

QColor color_of(Color color) { return QColor::fromRgb(color.rgb()); }

QPen pen_of(Color color, double width)
{
    if (color.is_none())
        return Qt::NoPen;
    QPen pen(color_of(color), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush brush_of(Color color) { return color.is_none() ? QBrush(Qt::NoBrush) : QBrush(color_of(color)); }

QRectF rect_of(const Rect& r) { return QRectF(QPointF(r.x0, r.y0), QPointF(r.x1, r.y1)); }

QPolygonF points_of(const std::vector<double>& coords)
{
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(coords.size() / 2));
    for (size_t i = 0; i + 1 < coords.size(); i += 2)
        points.append(QPointF(coords[i], coords[i + 1]));
    return points;
}

struct ItemPainter
{
    QPainter& painter;

    void operator()(const Oval& o) const
    {
        painter.setPen(pen_of(o.outline, o.width));
        painter.setBrush(brush_of(o.fill));
        painter.drawEllipse(rect_of(o.box));
    }

    void operator()(const Polygon& poly) const
    {
        painter.setPen(pen_of(poly.outline, poly.width));
        painter.setBrush(brush_of(poly.fill));
        painter.drawPolygon(points_of(poly.coords));
    }

    void operator()(const Line& line) const
    {
        painter.setPen(pen_of(line.fill, line.width));
        painter.drawPolyline(points_of(line.coords));
    }

    // The stroke of the arc only: no chord, no fill.
    void operator()(const Arc& arc) const
    {
        QPainterPath path;
        const QRectF box = rect_of(arc.box);
        path.arcMoveTo(box, arc.start);
        path.arcTo(box, arc.start, arc.extent);
        painter.strokePath(path, pen_of(arc.outline, arc.width));
    }

    void operator()(const Text& text) const
    {
        QFont font(QString::fromStdString(text.font.family));
        const int dpi = painter.device()->logicalDpiY();
        constexpr double POINTS_PER_INCH = 72.0;
        font.setPointSizeF(text.font.pixels > 0 ? text.font.pixels * POINTS_PER_INCH / (dpi > 0 ? dpi : BASE_DPI)
                                                : text.font.points);
        font.setBold(text.font.bold);
        const QFontMetricsF metrics(font, painter.device());
        const QString s = QString::fromStdString(text.text);
        const double top = text.anchor == Text::Anchor::North ? text.y : text.y - metrics.height() / 2;
        painter.setFont(font);
        painter.setPen(color_of(text.fill));
        painter.drawText(QPointF(text.x - metrics.horizontalAdvance(s) / 2, top + metrics.ascent()), s);
    }
};

// Ink of a stroke reaches half its width past the path, and antialiasing one
// pixel more.
QRectF grown(const QRectF& r, double width, bool stroked)
{
    const double m = (stroked ? width / 2 : 0.0) + 1.0;
    return r.adjusted(-m, -m, m, m);
}

// Where an item's ink can lie; nothing for text, whose extent needs the font.
struct ItemBounds
{
    std::optional<QRectF> operator()(const Oval& o) const { return grown(rect_of(o.box), o.width, !o.outline.is_none()); }
    std::optional<QRectF> operator()(const Polygon& p) const
    {
        return grown(points_of(p.coords).boundingRect(), p.width, !p.outline.is_none());
    }
    std::optional<QRectF> operator()(const Line& l) const { return grown(points_of(l.coords).boundingRect(), l.width, true); }
    std::optional<QRectF> operator()(const Arc& a) const { return grown(rect_of(a.box), a.width, true); }
    std::optional<QRectF> operator()(const Text&) const { return std::nullopt; }
};

} // namespace

std::optional<QRect> changed_area(const DisplayList& before, const DisplayList& after)
{
    QRectF area;
    const auto include = [&area](const Item& item) {
        const std::optional<QRectF> bounds = std::visit(ItemBounds{}, item);
        if (bounds)
            area = area.united(*bounds);
        return bounds.has_value();
    };
    const size_t common = std::min(before.size(), after.size());
    for (size_t i = 0; i < common; ++i)
        if (!(before[i] == after[i]) && !(include(before[i]) && include(after[i])))
            return std::nullopt;
    for (const DisplayList* longer : {&before, &after})
        for (size_t i = common; i < longer->size(); ++i)
            if (!include((*longer)[i]))
                return std::nullopt;
    return area.toAlignedRect();
}

std::optional<QRect> ink_area(const DisplayList& items)
{
    if (items.empty())
        return std::nullopt;
    return changed_area({}, items);
}

void paint_items(QPainter& painter, const DisplayList& items)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ItemPainter item_painter{painter};
    for (const Item& item : items)
        std::visit(item_painter, item);
}

} // namespace pimbrel
