#include "app/identity.h"

#include "core/app_info.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <array>

namespace pimbrel {

namespace {

constexpr const char* DESKTOP_FILE = "pimbrel";
// The sizes compiled into the executable, as `:/icons/pimbrel-<size>.png`.
constexpr std::array<int, 7> ICON_SIZES{16, 24, 32, 48, 64, 128, 256};

} // namespace

void set_identity()
{
    // The display name is left to follow the application name: set on its
    // own, Qt would append it to every window title.
    QApplication::setApplicationName(QString::fromUtf8(APP_NAME));
    QApplication::setApplicationVersion(QString::fromUtf8(APP_VERSION));
    QApplication::setDesktopFileName(QString::fromUtf8(DESKTOP_FILE));

    QIcon icon;
    for (const int size : ICON_SIZES) {
        // Named as PNG, without guessing: a guess asks every image plugin
        // installed, and so loads each of them into the program.
        QImageReader reader(QStringLiteral(":/icons/pimbrel-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace pimbrel
