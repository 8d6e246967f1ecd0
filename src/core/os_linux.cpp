/*
 * Supplies the clock and file calls on Linux. A commit flushes the temporary file before renaming
 * it, so the target name is not switched to data still waiting to be written. Failures are logged
 * with the text for errno and returned as false.
 */
#include "core/os.h"

#include "core/diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <time.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace pimbrel::os {

namespace {

// Reads errno, so call it before anything else can overwrite the failed call's code.
bool failed(const std::string& what)
{
    log_event(LogTopic::Settings, LogLevel::Failure, what + ": " + std::generic_category().message(errno));
    return false;
}

} // namespace

double monotonic_seconds()
{
    // CLOCK_BOOTTIME, unlike CLOCK_MONOTONIC, keeps counting while suspended.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

bool commit_file(const std::string& tmp_path, const std::string& path)
{
    const int fd = ::open(tmp_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed("cannot open " + tmp_path + " to flush it");
    const bool synced = ::fsync(fd) == 0;
    // close() may change errno, so fsync's code is kept and put back for failed().
    const int sync_error = errno;
    ::close(fd);
    if (!synced) {
        errno = sync_error;
        return failed("cannot flush " + tmp_path);
    }
    // rename() replaces an existing target atomically, but both paths must be on the same
    // filesystem.
    if (std::rename(tmp_path.c_str(), path.c_str()) != 0)
        return failed("cannot rename " + tmp_path + " to " + path);
    return true;
}

File open_file(const std::filesystem::path& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

const char* text_line_end() { return "\n"; }

} // namespace pimbrel::os
