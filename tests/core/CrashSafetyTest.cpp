#include "core/Settings.h"
#include "saver_values.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pimbrel {
namespace {

namespace fs = std::filesystem;

constexpr int KILLS = 1000;
constexpr int MAX_KILL_DELAY_US = 20000;

// The file exactly as a save of values `n` writes it.
std::string file_of(long long n)
{
    Settings expected("");
    test::set_saver_values(expected, n);
    return expected.serialize();
}

pid_t start_saver(const std::string& file, const std::string& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string program = SETTINGS_SAVER;
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    const test::ScratchDir dir;
    const fs::path file = dir.path() / "timer_config.json";
    const fs::path tmp = file.string() + ".tmp";
    const std::string log = (dir.path() / "saver.log").string();
    test::spill(file, file_of(0));

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, MAX_KILL_DELAY_US);
    long long last = 0;
    int mid_save = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const pid_t pid = start_saver(file.string(), log);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";
        mid_save += fs::exists(tmp) ? 1 : 0;

        const std::string text = test::slurp(file);
        const Settings::Value saved = Settings::Value::parse(text, nullptr, /*allow_exceptions=*/false);
        ASSERT_TRUE(saved.is_object() && saved.contains("x") && saved["x"].is_number_integer())
            << "kill " << kill << " left: " << text;
        const long long n = saved["x"].get<long long>();
        ASSERT_EQ(text, file_of(n)) << "kill " << kill << " left a mix";
        ASSERT_GE(n, last) << "kill " << kill << " lost a finished save";
        last = n;
    }
    RecordProperty("kills_mid_save", mid_save);
    RecordProperty("saves", static_cast<int>(last));
    // The kills fell while the saves were under way, and the saves went on.
    EXPECT_GT(mid_save, 0);
    EXPECT_GT(last, 0);
    EXPECT_EQ(test::slurp(log), "");
}

} // namespace
} // namespace pimbrel
