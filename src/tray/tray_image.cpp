#include "tray/TrayIcon.h"

#include <QColor>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <map>

namespace pimbrel {

namespace {

// The picture is designed at 64 px; its proportions hold at every size.
constexpr int DESIGN_SIZE = 64;
constexpr double FONT_PX = 30;
// At this fraction the arc is drawn as a whole ring, so a countdown that
// has barely started shows no hairline gap at 12 o'clock.
constexpr double FULL_RING = 0.999;
// Where the ring starts and where the inner disc starts, in from the edge.
constexpr double ARC_INSET = 2;
constexpr double INNER_INSET = 13;
constexpr int SMOOTH_TEXT_FROM = 32; // px

const QColor C_DISC(20, 20, 20, 255);
const QColor C_ARC(216, 31, 38, 255);
const QColor C_TEXT(255, 255, 255, 255);

// In order of preference.
const QStringList FONT_FILES{QStringLiteral("arialbd.ttf"), QStringLiteral("seguisb.ttf"), QStringLiteral("arial.ttf")};

// The preferred font files in `dirs` and below, by lower-case name; the
// first found of a name wins.
std::map<QString, QString> find_font_files(const QStringList& dirs)
{
    std::map<QString, QString> found;
    for (const QString& dir : dirs) {
        // The names are compared here, not given to the iterator as filters,
        // which it would match with regular expressions, loading PCRE's
        // compiler and its JIT into the program for this alone.
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = it.fileName().toLower();
            if (FONT_FILES.contains(name))
                found.try_emplace(name, path);
        }
    }
    return found;
}

std::optional<QFont> font_from_file(const QString& path, int size)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return std::nullopt;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return std::nullopt;
    QFont font(families.first());
    font.setPixelSize(size);
    // The family may also hold the regular face; ask for this file's.
    const QRawFont raw(path, size);
    if (raw.isValid()) {
        font.setWeight(static_cast<QFont::Weight>(raw.weight()));
        font.setStyle(raw.style());
    }
    return font;
}

// The font for an icon of `size` px, as `font` is for 64.
QFont sized_font(QFont font, int size)
{
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(FONT_PX * size / DESIGN_SIZE))));
    font.setHintingPreference(QFont::PreferFullHinting);
    // Below this size a stroke is about a pixel wide, and smoothing turns it
    // into two grey ones; aliased, the hinted strokes stay white. Smoothed,
    // grey edges only: coloured fringes would tint the white.
    const bool small = size < SMOOTH_TEXT_FROM;
    font.setStyleStrategy(small ? QFont::NoAntialias
                                : QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    // Hinting may close the gap between two digits; a pixel keeps them apart.
    if (small)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

// `text` in white on a transparent ground, with room around it for any
// font's bearings.
QImage text_image(const QFont& font, const QString& text, int size)
{
    QImage image(2 * size, 2 * size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(C_TEXT);
    painter.drawText(QPoint(size / 2, 3 * size / 2), text); // the baseline's start
    return image;
}

// The pixels that hold any ink, as drawn.
QRect ink_bounds(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QFont TrayIcon::load_font(int size)
{
    return load_font(size, QStandardPaths::standardLocations(QStandardPaths::FontsLocation));
}

QFont TrayIcon::load_font(int size, const QStringList& font_dirs)
{
    const std::map<QString, QString> files = find_font_files(font_dirs);
    for (const QString& name : FONT_FILES) {
        const auto it = files.find(name);
        if (it == files.end())
            continue;
        if (auto font = font_from_file(it->second, size))
            return *font;
    }
    if (!QFontDatabase::families().isEmpty()) {
        // The font system's nearest match, e.g. a metric-compatible clone.
        QFont arial(QStringLiteral("Arial"));
        arial.setBold(true);
        arial.setPixelSize(size);
        return arial;
    }
    return QGuiApplication::font();
}

QImage TrayIcon::render_image(const std::string& text, double fraction, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const double unit = static_cast<double>(size) / DESIGN_SIZE;
    const QRectF disc(0, 0, size, size);
    const QRectF arc = disc.adjusted(ARC_INSET * unit, ARC_INSET * unit, -ARC_INSET * unit, -ARC_INSET * unit);
    const QRectF inner =
        disc.adjusted(INNER_INSET * unit, INNER_INSET * unit, -INNER_INSET * unit, -INNER_INSET * unit);
    painter.setBrush(C_DISC);
    painter.drawEllipse(disc);
    if (fraction >= FULL_RING) {
        painter.setBrush(C_ARC);
        painter.drawEllipse(arc);
    } else if (fraction > 0) {
        QPainterPath pie(arc.center());
        pie.arcTo(arc, 90.0, -360.0 * fraction); // from 12 o'clock, clockwise
        pie.closeSubpath();
        painter.fillPath(pie, C_ARC);
    }
    painter.setBrush(C_DISC);
    painter.drawEllipse(inner);

    if (!font_)
        font_ = load_font(static_cast<int>(FONT_PX));
    // Drawn at a whole-pixel offset, so the hinted strokes keep their pixels.
    const QImage glyphs = text_image(sized_font(*font_, size), QString::fromStdString(text), size);
    const QRect ink = ink_bounds(glyphs);
    if (!ink.isEmpty()) {
        const QPoint at(static_cast<int>(std::lround((size - ink.width()) / 2.0)) - ink.left(),
                        static_cast<int>(std::lround((size - ink.height()) / 2.0)) - ink.top());
        painter.drawImage(at, glyphs);
    }
    return image;
}

QIcon TrayIcon::render_icon(const std::string& text, double fraction)
{
    QIcon icon;
    for (const int size : ICON_SIZES)
        icon.addPixmap(QPixmap::fromImage(render_image(text, fraction, size)));
    return icon;
}

} // namespace pimbrel
