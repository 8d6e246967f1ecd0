/*
 * Hands each report to the installed sink, or drops it when there is none; the atomic pointer lets
 * threads report without a lock.
 */
#include "core/diagnostics.h"

#include <atomic>
#include <exception>

namespace pimbrel {

namespace {

std::atomic<LogSink> installed_sink{nullptr};

} // namespace

void set_log_sink(LogSink sink) { installed_sink.store(sink); }

void log_event(LogTopic topic, LogLevel level, std::string_view message)
{
    if (const LogSink sink = installed_sink.load())
        sink(topic, level, message);
}

std::string current_exception_text()
{
    // With no exception being handled, this bare throw would end the program.
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown exception";
    }
}

} // namespace pimbrel
