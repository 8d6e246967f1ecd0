/*
 * Paints display items with a QPainter and works out which area a change of items can touch.
 * ItemPainter and ItemBounds are visitors over the same item types: one draws an item, the other
 * gives a box that its ink stays within. changed_area() and ink_area() join those boxes for the
 * caller to repaint, and the paint_items() overload with an area uses them to skip items outside
 * it. Text has no box, so each of these has its own way of treating it.
 */
#include "dial/paint.h"

#include "dial/units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>

namespace pimbrel {

namespace {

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

// Pens and brushes are made on the heap: the painter keeps the one it has
// while the next item wants the same.
void use_pen(QPainter& painter, Color color, double width)
{
    const QPen& now = painter.pen();
    // Has to compare every property that pen_of() sets, or an item would be drawn with a leftover
    // one. Painting text leaves a default pen with square caps, for example, which fails this
    // test, and the next stroke gets its own pen.
    const bool same = color.is_none() ? now.style() == Qt::NoPen
                                      : now.style() == Qt::SolidLine && now.color() == color_of(color)
            && now.widthF() == width && now.capStyle() == Qt::FlatCap && now.joinStyle() == Qt::MiterJoin
            && now.brush().style() == Qt::SolidPattern;
    if (!same)
        painter.setPen(pen_of(color, width));
}

void use_brush(QPainter& painter, Color color)
{
    const QBrush& now = painter.brush();
    // A colour of none asks only for NoBrush; the colour left in the old brush does not matter
    // then.
    const bool same = color.is_none()
        ? now.style() == Qt::NoBrush
        : now.style() == Qt::SolidPattern && now.color() == color_of(color) && now.transform().isIdentity();
    if (!same)
        painter.setBrush(brush_of(color));
}

QRectF rect_of(const Rect& r) { return QRectF(QPointF(r.x0, r.y0), QPointF(r.x1, r.y1)); }

// The points of flat coordinates, held in place.
struct Points
{
    explicit Points(const Coords& coords)
    {
        // Takes the numbers in pairs; an odd one at the end is dropped. The array has half of
        // CAPACITY as its size, so a full Coords just fits.
        for (size_t i = 0; i + 1 < coords.size(); i += 2)
            at[count++] = QPointF(coords[i], coords[i + 1]);
    }
    std::array<QPointF, Coords::CAPACITY / 2> at;
    int count = 0;
};

QRectF bounds_of(const Coords& coords)
{
    // Less than one whole point gives an empty box, and the reads below need the first two
    // numbers.
    if (coords.size() < 2)
        return {};
    double x0 = coords[0];
    double x1 = coords[0];
    double y0 = coords[1];
    double y1 = coords[1];
    for (size_t i = 2; i + 1 < coords.size(); i += 2) {
        x0 = std::min(x0, coords[i]);
        x1 = std::max(x1, coords[i]);
        y0 = std::min(y0, coords[i + 1]);
        y1 = std::max(y1, coords[i + 1]);
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

struct ItemPainter
{
    QPainter& painter;

    void operator()(const Oval& o) const
    {
        use_pen(painter, o.outline, o.width);
        use_brush(painter, o.fill);
        painter.drawEllipse(rect_of(o.box));
    }

    void operator()(const Polygon& poly) const
    {
        use_pen(painter, poly.outline, poly.width);
        use_brush(painter, poly.fill);
        const Points points(poly.coords);
        painter.drawPolygon(points.at.data(), points.count);
    }

    void operator()(const Line& line) const
    {
        use_pen(painter, line.fill, line.width);
        const Points points(line.coords);
        // An open line, unlike drawPolygon(), which joins the last point to the first and fills.
        painter.drawPolyline(points.at.data(), points.count);
    }

    // The stroke of the arc only: no chord, no fill.
    void operator()(const Arc& arc) const
    {
        QPainterPath path;
        const QRectF box = rect_of(arc.box);
        path.arcMoveTo(box, arc.start);
        path.arcTo(box, arc.start, arc.extent);
        // strokePath() takes its pen directly, so the painter's own pen and brush stay as they are
        // for the next item.
        painter.strokePath(path, pen_of(arc.outline, arc.width));
    }

    void operator()(const Text& text) const
    {
        QFont font(QString::fromStdString(text.font.family));
        const int dpi = painter.device()->logicalDpiY();
        // A device that reports no DPI is treated as having BASE_DPI.
        font.setPointSizeF(text.font.points_on(dpi > 0 ? dpi : BASE_DPI));
        font.setBold(text.font.bold);
        // Measured for this device, so that the widths and heights agree with what drawText() will
        // paint on it.
        const QFontMetricsF metrics(font, painter.device());
        const QString s = QString::fromStdString(text.text);
        const double top = text.anchor == Text::Anchor::North ? text.y : text.y - metrics.height() / 2;
        painter.setFont(font);
        painter.setPen(color_of(text.fill));
        // drawText() wants the baseline, so the ascent is added to the top. With a height of 20
        // and an ascent of 16, text centred on y 100 has its top at 90 and its baseline at 106;
        // anchored North its baseline would be at 116.
        painter.drawText(QPointF(text.x - metrics.horizontalAdvance(s) / 2, top + metrics.ascent()), s);
    }
};

// Ink of a stroke reaches half its width past the path, and antialiasing one
// pixel more.
QRectF grown(const QRectF& r, double width, bool stroked)
{
    // A stroke of width 3 gives a margin of 2.5, no stroke a margin of 1. The margin is never 0,
    // which matters for an upright or level line: its bare box has no width or no height, and
    // QRectF::intersects() would report no overlap.
    const double m = (stroked ? width / 2 : 0.0) + 1.0;
    return r.adjusted(-m, -m, m, m);
}

// Where an item's ink can lie; nothing for text, whose extent needs the font.
struct ItemBounds
{
    std::optional<QRectF> operator()(const Oval& o) const
    {
        return grown(rect_of(o.box), o.width, !o.outline.is_none());
    }
    std::optional<QRectF> operator()(const Polygon& p) const
    {
        return grown(bounds_of(p.coords), p.width, !p.outline.is_none());
    }
    std::optional<QRectF> operator()(const Line& l) const { return grown(bounds_of(l.coords), l.width, true); }
    // The box of the full ellipse, larger than the arc itself but never too small.
    std::optional<QRectF> operator()(const Arc& a) const { return grown(rect_of(a.box), a.width, true); }
    std::optional<QRectF> operator()(const Text&) const { return std::nullopt; }
};

} // namespace

// Compares the lists position by position and joins the old and new boxes of items that differ,
// since old ink must go as well as new ink appear. Returns nothing when a differing item is text,
// and an empty area when the lists are equal. Muting changes only the speaker's three items and
// gives a small area; hovering a button inserts a highlight, which puts a text against another
// item, so there is no answer.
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
    // Items beyond the shorter list have appeared or vanished, so each counts in full.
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
    // Against an empty list every item counts as new, so this joins all their boxes; a single text
    // among them gives nothing.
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

// Skips items but does not clip: an item that touches the area is painted whole. The caller has to
// set the clip, or antialiased edges outside the area would be painted over themselves and grow
// heavier.
void paint_items(QPainter& painter, const DisplayList& items, const QRect& area)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ItemPainter item_painter{painter};
    const QRectF within(area);
    for (const Item& item : items) {
        const std::optional<QRectF> bounds = std::visit(ItemBounds{}, item);
        // Text has no box to test, so it is painted whatever the area.
        if (!bounds || bounds->intersects(within))
            std::visit(item_painter, item);
    }
}

} // namespace pimbrel
