/*
 * Finds data files from the executable's own folder, not the current directory, so the result
 * doesn't depend on where the program was started.
 */
#include "app/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pimbrel {

namespace {

// Where an installed build keeps its data, relative to the executable.
constexpr const char* INSTALLED_DATA = "../share/pimbrel";

QString resource_base()
{
    const QDir app(QCoreApplication::applicationDirPath());
    if (app.exists(QStringLiteral("assets")))
        return app.absolutePath();
    const QDir installed(app.filePath(QString::fromUtf8(INSTALLED_DATA)));
    if (installed.exists(QStringLiteral("assets")))
        return installed.absolutePath();
    // With no assets folder in either place, the path returned may name nothing; callers get no
    // error here.
    return app.absolutePath();
}

} // namespace

std::string base_dir() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string resource_path(std::initializer_list<std::string> parts)
{
    // An absolute part would replace all that was joined before it.
    QString path = resource_base();
    for (const auto& part : parts)
        path = QDir(path).filePath(QString::fromStdString(part));
    return path.toStdString();
}

} // namespace pimbrel
