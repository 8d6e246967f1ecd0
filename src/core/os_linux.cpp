#include "core/os.h"

#include <cstdio>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace pimbrel::os {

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
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && std::rename(tmp_path.c_str(), path.c_str()) == 0;
}

const char* text_line_end() { return "\n"; }

} // namespace pimbrel::os
