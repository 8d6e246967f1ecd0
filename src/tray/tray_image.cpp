#include "tray/TrayIcon.h"

#include <QColor>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStandardPaths>

#include <map>

namespace pimbrel {

namespace {

constexpr int ICON_SIZE = 64;
constexpr int FONT_PX = 30;
// At this fraction the arc is drawn as a whole ring, so a countdown that
// has barely started shows no hairline gap at 12 o'clock.
constexpr double FULL_RING = 0.999;

const QColor C_DISC(20, 20, 20, 255);
const QColor C_ARC(216, 31, 38, 255);
const QColor C_TEXT(255, 255, 255, 255);

// Boxes with both ends inside, as pixel rectangles.
const QRectF DISC_BOX(0, 0, 64, 64);
const QRectF ARC_BOX(2, 2, 60, 60);
const QRectF INNER_BOX(13, 13, 38, 38);

// In order of preference.
const QStringList FONT_FILES{QStringLiteral("arialbd.ttf"), QStringLiteral("seguisb.ttf"), QStringLiteral("arial.ttf")};

// The preferred font files in `dirs` and below, by lower-case name; the
// first found of a name wins.
std::map<QString, QString> find_font_files(const QStringList& dirs)
{
    std::map<QString, QString> found;
    for (const QString& dir : dirs) {
        QDirIterator it(dir, FONT_FILES, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            found.try_emplace(it.fileName().toLower(), path);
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

QImage TrayIcon::render_image(const std::string& text, double fraction)
{
    QImage image(ICON_SIZE, ICON_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    painter.setBrush(C_DISC);
    painter.drawEllipse(DISC_BOX);
    if (fraction >= FULL_RING) {
        painter.setBrush(C_ARC);
        painter.drawEllipse(ARC_BOX);
    } else if (fraction > 0) {
        QPainterPath pie(ARC_BOX.center());
        pie.arcTo(ARC_BOX, 90.0, -360.0 * fraction); // from 12 o'clock, clockwise
        pie.closeSubpath();
        painter.fillPath(pie, C_ARC);
    }
    painter.setBrush(C_DISC);
    painter.drawEllipse(INNER_BOX);

    if (!font_)
        font_ = load_font(FONT_PX);
    // Measured and drawn from the same outlines, so the ink is centred
    // exactly, whatever the font's line box.
    QPainterPath glyphs;
    glyphs.addText(0, 0, *font_, QString::fromStdString(text));
    const QRectF ink = glyphs.boundingRect();
    if (!ink.isEmpty()) {
        const double x = (ICON_SIZE - ink.width()) / 2 - ink.left();
        const double y = (ICON_SIZE - ink.height()) / 2 - ink.top();
        painter.fillPath(glyphs.translated(x, y), C_TEXT);
    }
    return image;
}

} // namespace pimbrel
