// The Windows side of the Qt-free library: the settings file's commit through
// FlushFileBuffers and MoveFileExW, its line ends, and the clock.
#include "core/Settings.h"
#include "core/os.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pimbrel {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a Korean name, so that every path crosses the UTF-8 to UTF-16 boundary.
class WindowsFolder : public testing::Test
{
protected:
    WindowsFolder()
    {
        dir_ = fs::temp_directory_path() / (L"pimbrel-\uC124\uC815-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~WindowsFolder() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static std::string utf8(const fs::path& path)
    {
        const std::u8string text = path.u8string();
        return {text.begin(), text.end()};
    }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    fs::path target_ = dir_ / "timer_config.json";
    fs::path tmp_ = dir_ / "timer_config.json.tmp";
};

TEST_F(WindowsFolder, CommitReplacesTheTargetWithTheTemporaryFile)
{
    write(target_, "old");
    write(tmp_, "new");
    EXPECT_TRUE(os::commit_file(utf8(tmp_), utf8(target_)));
    EXPECT_EQ(read(target_), "new");
    EXPECT_FALSE(fs::exists(tmp_));

    // The first save, with nothing to replace yet.
    fs::remove(target_);
    write(tmp_, "first");
    EXPECT_TRUE(os::commit_file(utf8(tmp_), utf8(target_)));
    EXPECT_EQ(read(target_), "first");
}

TEST_F(WindowsFolder, FailedCommitLeavesTheTargetWhole)
{
    write(target_, "old");
    EXPECT_FALSE(os::commit_file(utf8(tmp_), utf8(target_))) << "no temporary file";
    EXPECT_EQ(read(target_), "old");

    // Another program holds the file open without letting it be replaced.
    write(tmp_, "new");
    const HANDLE holder = CreateFileW(target_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const bool committed = os::commit_file(utf8(tmp_), utf8(target_));
    CloseHandle(holder);
    EXPECT_FALSE(committed);
    EXPECT_EQ(read(target_), "old");

    EXPECT_FALSE(os::commit_file("", utf8(target_))) << "empty temporary path";
    EXPECT_EQ(read(target_), "old");

    // A name that is not UTF-8 never stands for the file its repaired spelling names.
    const fs::path repaired = dir_ / L"bad-\uFFFD.tmp";
    write(repaired, "stray");
    EXPECT_FALSE(os::commit_file(utf8(dir_) + "\\bad-\xFF.tmp", utf8(target_)));
    EXPECT_EQ(read(target_), "old");
    EXPECT_TRUE(fs::exists(repaired));
    EXPECT_FALSE(os::commit_file(utf8(tmp_), utf8(dir_) + "\\bad-\xFF.json"));
    EXPECT_TRUE(fs::exists(tmp_));
}

TEST_F(WindowsFolder, SettingsFileHasWindowsLineEndsAndReadsBack)
{
    Settings settings(utf8(target_));
    settings.set(SettingKey::Minutes, 6);
    settings.set(SettingKey::HelpLang, "ko");
    settings.save();
    EXPECT_EQ(read(target_),
              "{\r\n"
              "  \"minutes\": 6,\r\n"
              "  \"x\": null,\r\n"
              "  \"y\": null,\r\n"
              "  \"muted\": false,\r\n"
              "  \"topmost\": true,\r\n"
              "  \"opacity\": 1.0,\r\n"
              "  \"help_lang\": \"ko\"\r\n"
              "}");
    EXPECT_FALSE(fs::exists(tmp_));

    const Settings reread(utf8(target_));
    EXPECT_EQ(reread.get(SettingKey::Minutes), 6);
    EXPECT_EQ(reread.get(SettingKey::HelpLang), "ko");
}

TEST(WindowsClock, CountsSecondsAndNeverGoesBack)
{
    const double start = os::monotonic_seconds();
    double last = start;
    for (int i = 0; i < 100000; ++i) {
        const double now = os::monotonic_seconds();
        ASSERT_GE(now, last);
        last = now;
    }
    Sleep(300);
    const double slept = os::monotonic_seconds() - start;
    // Seconds, not milliseconds or 100 ns units; loose enough for a busy machine.
    EXPECT_GT(slept, 0.25);
    EXPECT_LT(slept, 5.0);
}

} // namespace
} // namespace pimbrel
