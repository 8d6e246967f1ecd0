#include "dial/paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace pimbrel {

namespace {

constexpr double BASE_DPI = 96.0;

QColor color_of(const std::string& name) { return QColor(QLatin1StringView(name.data(), name.size())); }

// An empty colour means "none".
QPen pen_of(const std::string& color, double width)
{
    if (color.empty())
        return Qt::NoPen;
    QPen pen(color_of(color), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush brush_of(const std::string& color) { return color.empty() ? QBrush(Qt::NoBrush) : QBrush(color_of(color)); }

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
    QPainter& p;

    void operator()(const Oval& o) const
    {
        p.setPen(pen_of(o.outline, o.width));
        p.setBrush(brush_of(o.fill));
        p.drawEllipse(rect_of(o.box));
    }

    void operator()(const Polygon& poly) const
    {
        p.setPen(pen_of(poly.outline, poly.width));
        p.setBrush(brush_of(poly.fill));
        p.drawPolygon(points_of(poly.coords));
    }

    void operator()(const Line& line) const
    {
        p.setPen(pen_of(line.fill, line.width));
        p.drawPolyline(points_of(line.coords));
    }

    // The stroke of the arc only: no chord, no fill.
    void operator()(const Arc& arc) const
    {
        QPainterPath path;
        const QRectF box = rect_of(arc.box);
        path.arcMoveTo(box, arc.start);
        path.arcTo(box, arc.start, arc.extent);
        p.strokePath(path, pen_of(arc.outline, arc.width));
    }

    // The dial's point sizes already grow with its DPI scale, so they are
    // taken at the base DPI: at the screen's they would grow twice and
    // overflow the buttons from scale 2.0 up.
    void operator()(const Text& text) const
    {
        QFont font(QString::fromStdString(text.font.family));
        const int dpi = p.device()->logicalDpiY();
        font.setPointSizeF(text.font.points * BASE_DPI / (dpi > 0 ? dpi : BASE_DPI));
        font.setBold(text.font.bold);
        const QFontMetricsF metrics(font, p.device());
        const QString s = QString::fromStdString(text.text);
        const double top = text.anchor == Text::Anchor::North ? text.y : text.y - metrics.height() / 2;
        p.setFont(font);
        p.setPen(color_of(text.fill));
        p.drawText(QPointF(text.x - metrics.horizontalAdvance(s) / 2, top + metrics.ascent()), s);
    }
};

} // namespace

void paint_items(QPainter& painter, const DisplayList& items)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ItemPainter item_painter{painter};
    for (const Item& item : items)
        std::visit(item_painter, item);
}

} // namespace pimbrel
