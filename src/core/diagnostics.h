#pragma once

#include <string>
#include <string_view>

// The Qt-free parts report what went wrong, and a few things that went
// right, through here. Nothing is kept or shown until the program installs
// a sink; the program's sink hands each report to its logging categories.
namespace pimbrel {

enum class LogTopic { Settings, Alarm, Platform };

// A failure is worth showing to a user who turned the log on; a note only
// to someone looking closer.
enum class LogLevel { Note, Failure };

using LogSink = void (*)(LogTopic topic, LogLevel level, std::string_view message);

// Installs the sink, once, before any thread that reports has started.
void set_log_sink(LogSink sink);
// Any thread may report.
void log_event(LogTopic topic, LogLevel level, std::string_view message);

// The text of the exception being handled; call it inside a catch block.
std::string current_exception_text();

} // namespace pimbrel
