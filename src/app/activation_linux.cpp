#include "app/activation.h"

#include "app/diagnostics.h"

#include <QSocketNotifier>
#include <QString>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe beside the lock file: it needs neither a session bus, which
// not every desktop has, nor a socket path short enough for sockaddr_un.
namespace pimbrel::platform {

namespace {

constexpr const char* PIPE_FILE = "pimbrel.raise";

std::string pipe_path(const std::string& settings_dir)
{
    return (std::filesystem::path(settings_dir) / PIPE_FILE).string();
}

// Holds the pipe open for reading, and for writing too, so that it never
// reads as ended between two launches.
class PipeListener final : public QObject
{
public:
    PipeListener(int fd, std::function<void()> bring_forward)
        : fd_(fd)
        , notifier_(fd, QSocketNotifier::Read)
        , bring_forward_(std::move(bring_forward))
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    }
    ~PipeListener() override { ::close(fd_); }
    PipeListener(const PipeListener&) = delete;
    PipeListener& operator=(const PipeListener&) = delete;

private:
    void drain()
    {
        // Launches close together bring the dial forward once.
        std::array<char, 64> buffer{};
        bool asked = false;
        while (::read(fd_, buffer.data(), buffer.size()) > 0)
            asked = true;
        if (asked)
            bring_forward_();
    }

    int fd_;
    QSocketNotifier notifier_;
    std::function<void()> bring_forward_;
};

} // namespace

std::unique_ptr<QObject> listen_for_launches(const std::string& settings_dir, std::function<void()> bring_forward)
{
    const std::string path = pipe_path(settings_dir);
    struct stat info
    {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISFIFO(info.st_mode))
        ::unlink(path.c_str());
    if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
        const int error = errno;
        qCWarning(lcPlatform).noquote() << QStringLiteral("a second launch cannot reach this copy: cannot make %1: %2")
                                               .arg(QString::fromStdString(path),
                                                    QString::fromLocal8Bit(strerror(error)));
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        qCWarning(lcPlatform).noquote() << QStringLiteral("a second launch cannot reach this copy: cannot open %1: %2")
                                               .arg(QString::fromStdString(path),
                                                    QString::fromLocal8Bit(strerror(error)));
        return nullptr;
    }
    return std::make_unique<PipeListener>(fd, std::move(bring_forward));
}

bool ask_running_copy(const std::string& settings_dir)
{
    // Without a reader the open fails at once (ENXIO): nothing waits.
    const int fd = ::open(pipe_path(settings_dir).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        qCWarning(lcPlatform) << "the running copy does not listen for launches:" << strerror(error);
        return false;
    }
    // A plain file of that name is nobody's ear.
    struct stat info
    {};
    const char request = '!';
    const bool sent = ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode) && ::write(fd, &request, 1) == 1;
    ::close(fd);
    if (!sent)
        qCWarning(lcPlatform) << "the running copy was not asked to come forward";
    return sent;
}

} // namespace pimbrel::platform
