#pragma once

// A controller on the offscreen platform with a fake clock and its own
// settings folder, for the widget tests.
#include "app/PimbrelUI.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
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

class UiFixture : public ::testing::Test
{
protected:
    // Builds the controller; write `settings_text` first to start from a file.
    void start(const std::string& settings_text = "")
    {
        // A controller of an earlier case may still be saving in the background.
        if (ui)
            ui->settings.wait_saved(std::chrono::seconds(5));
        if (!settings_text.empty())
            write_file(config_path(), settings_text);
        ui = std::make_unique<PimbrelUI>(config_path().string(), clock);
    }

    void TearDown() override
    {
        ui.reset();
        process_events();
    }

    std::filesystem::path config_path() const { return dir.path / "timer_config.json"; }
    std::string saved() const
    {
        if (ui)
            ui->settings.wait_saved(std::chrono::seconds(5));
        return read_file(config_path());
    }

    // Moves the fake clock on and runs one tick, as the timer would.
    void tick(double seconds = 0.1)
    {
        clock.advance(seconds);
        ui->_tick();
    }

    TempDir dir;
    FakeClock clock{1000.0};
    std::unique_ptr<PimbrelUI> ui;
};

} // namespace pimbrel::test
