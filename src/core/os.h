#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// The few operating-system calls the Qt-free library needs; os_win.cpp and
// os_linux.cpp implement them.
namespace pimbrel::os {

// Seconds on a monotonic clock that includes time spent suspended.
double monotonic_seconds();

// Flushes `tmp_path` to disk and renames it over `path` in one step.
// Returns false, leaving `path` untouched, when any step fails.
bool commit_file(const std::string& tmp_path, const std::string& path);

// Closes a C file when it goes out of scope.
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` as std::fopen() does, its name intact on Windows too; null,
// with errno set, when it cannot. The settings go through C files, not C++
// streams: the first stream sets up the C++ locales, half a megabyte that
// the program needs nowhere else.
File open_file(const std::filesystem::path& path, const char* mode);

// The line end of the system's text files.
const char* text_line_end();

} // namespace pimbrel::os
