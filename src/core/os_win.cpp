#include "core/os.h"

#include <windows.h>

#include <string>

namespace pimbrel::os {

namespace {

std::wstring widen(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

} // namespace

double monotonic_seconds()
{
    // Interrupt time counts through sleep and hibernation, in 100 ns units.
    ULONGLONG t = 0;
    QueryInterruptTimePrecise(&t);
    return static_cast<double>(t) / 1e7;
}

bool commit_file(const std::string& tmp_path, const std::string& path)
{
    const std::wstring tmp = widen(tmp_path);
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(h) != 0;
    CloseHandle(h);
    return flushed
        && MoveFileExW(tmp.c_str(), widen(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

const char* text_line_end() { return "\r\n"; }

} // namespace pimbrel::os
