#pragma once

#include <string>

// The few operating-system calls the Qt-free library needs; os_win.cpp and
// os_linux.cpp implement them.
namespace pimbrel::os {

// Seconds on a monotonic clock that includes time spent suspended.
double monotonic_seconds();

// Flushes `tmp_path` to disk and renames it over `path` in one step.
// Returns false, leaving `path` untouched, when any step fails.
bool commit_file(const std::string& tmp_path, const std::string& path);

// The line end of the system's text files.
const char* text_line_end();

} // namespace pimbrel::os
