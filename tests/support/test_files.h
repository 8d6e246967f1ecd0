#pragma once

// A private temporary folder, whole-file reads and writes, and running the
// queued events of the offscreen application.
#include <QCoreApplication>
#include <QEventLoop>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace pimbrel::test {

class TempDir
{
public:
    TempDir()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("pimbrel-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

inline std::string read_file(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// Runs queued events (posted functions, deferred deletes) without waiting
// for timers.
inline void process_events()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pimbrel::test
