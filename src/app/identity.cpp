#include "app/identity.h"

#include "core/app_info.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace pimbrel {

namespace {

constexpr const char* DESKTOP_FILE = "pimbrel";
// The sizes compiled into the executable, as `:/icons/pimbrel-<size>.png`.
constexpr std::array<int, 7> ICON_SIZES{16, 24, 32, 48, 64, 128, 256};

// The program's icon, decoded from its PNG each time a window asks for it
// and kept nowhere: the window system holds its own copy of a window's icon,
// and decoded at all seven sizes it would take a third of a megabyte of a
// program that is meant to sit on the desktop for hours.
class ResourceIconEngine final : public QIconEngine
{
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::max(size.width(), size.height());
        const auto fit = std::find_if(ICON_SIZES.begin(), ICON_SIZES.end(), [side](int s) { return s >= side; });
        const int chosen = fit == ICON_SIZES.end() ? ICON_SIZES.back() : *fit;
        // Named as PNG, without guessing: a guess asks every image plugin
        // installed, and so loads each of them into the program.
        QImageReader reader(QStringLiteral(":/icons/pimbrel-%1.png").arg(chosen), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull() && image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), ICON_SIZES.back()});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : ICON_SIZES)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QIconEngine* clone() const override { return new ResourceIconEngine; }
    QString key() const override { return QStringLiteral("pimbrel-resource"); }
};

} // namespace

void set_identity()
{
    // The display name is left to follow the application name: set on its
    // own, Qt would append it to every window title.
    QApplication::setApplicationName(QString::fromUtf8(APP_NAME));
    QApplication::setApplicationVersion(QString::fromUtf8(APP_VERSION));
    QApplication::setDesktopFileName(QString::fromUtf8(DESKTOP_FILE));
    QApplication::setWindowIcon(QIcon(new ResourceIconEngine));
}

} // namespace pimbrel
