#include "app/diagnostics.h"

#include "app/platform.h"
#include "core/diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <mutex>
#include <string_view>

Q_LOGGING_CATEGORY(lcSettings, "pimbrel.settings")
Q_LOGGING_CATEGORY(lcPlatform, "pimbrel.platform")
Q_LOGGING_CATEGORY(lcScreen, "pimbrel.screen")
Q_LOGGING_CATEGORY(lcAlarm, "pimbrel.alarm")

namespace pimbrel {

namespace {

constexpr const char* LOG_FILE = "pimbrel.log";

void forward(LogTopic topic, LogLevel level, std::string_view message)
{
    const auto category = topic == LogTopic::Settings ? &lcSettings : topic == LogTopic::Alarm ? &lcAlarm : &lcPlatform;
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    if (level == LogLevel::Failure)
        qCWarning((*category)).noquote() << text;
    else
        qCDebug((*category)).noquote() << text;
}

// The file messages are appended to, and the handler they went to before.
struct LogFile
{
    std::mutex mutex;
    QString path;
    QtMessageHandler next = nullptr;
};

LogFile& log_file()
{
    static LogFile file;
    return file;
}

void write_to_file(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogFile& file = log_file();
    {
        const std::lock_guard lock(file.mutex);
        // Opened for each message: they are few, and a log kept open
        // would hold the file against the user's editor.
        QFile out(file.path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            out.write((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toUtf8());
    }
    file.next(type, context, message);
}

} // namespace

void start_diagnostics()
{
    // Rules from QT_LOGGING_RULES come after these and win over them.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{category} "
                                      "%{if-warning}warning: %{endif}%{if-critical}error: %{endif}%{message}"));
    set_log_sink(forward);
}

void keep_diagnostics_beside(const std::string& config_path)
{
    if (!platform::log_to_file())
        return;
    LogFile& file = log_file();
    file.path = QFileInfo(QString::fromStdString(config_path)).dir().filePath(QString::fromLatin1(LOG_FILE));
    file.next = qInstallMessageHandler(write_to_file);
}

} // namespace pimbrel
