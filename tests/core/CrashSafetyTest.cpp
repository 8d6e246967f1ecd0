#include "core/Settings.h"
#include "saver_values.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pimbrel {
namespace {

namespace fs = std::filesystem;

constexpr int KILLS = 1000;
constexpr int MAX_KILL_DELAY_US = 20000;
// Every this many kills, one lands for sure between writing the new file
// and putting it in place.
constexpr int HELD_EVERY = 50;
constexpr int READY_FD = 3;
constexpr int READY_TIMEOUT_MS = 10000;
// The kill moments follow from this seed; PIMBREL_TEST_SEED replaces it.
constexpr unsigned DEFAULT_SEED = 20261217;

unsigned test_seed()
{
    const char* text = std::getenv("PIMBREL_TEST_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : DEFAULT_SEED;
}

// The file exactly as a save of values `n` writes it.
std::string file_of(long long n)
{
    Settings expected("");
    test::set_saver_values(expected, n);
    return expected.serialize();
}

// Starts settings_saver on `file`; with `ready_fd`, held in its first commit
// and reporting on that descriptor when it gets there.
pid_t start_saver(const std::string& file, const std::string& log, int ready_fd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string program = SETTINGS_SAVER;
    std::string hold = "--hold-commit";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str())};
    if (ready_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, ready_fd, READY_FD);
        argv.push_back(hold.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// A saver held in its first commit: true once it has written the new file
// and waits to put it in place.
bool start_held_saver(const std::string& file, const std::string& log, pid_t& pid)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    pid = start_saver(file, log, ends[1]);
    close(ends[1]);
    pollfd ready{ends[0], POLLIN, 0};
    char byte = 0;
    const bool held = pid > 0 && poll(&ready, 1, READY_TIMEOUT_MS) == 1 && read(ends[0], &byte, 1) == 1;
    close(ends[0]);
    if (!held && pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return held;
}

TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    const test::ScratchDir dir;
    const fs::path file = dir.path() / "timer_config.json";
    const fs::path tmp = file.string() + ".tmp";
    const std::string log = (dir.path() / "saver.log").string();
    test::spill(file, file_of(0));

    const unsigned seed = test_seed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (PIMBREL_TEST_SEED=" + std::to_string(seed) + " repeats it)");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, MAX_KILL_DELAY_US);
    long long last = 0;
    int mid_save = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const bool held = kill % HELD_EVERY == HELD_EVERY - 1;
        pid_t pid = -1;
        if (held) {
            fs::remove(tmp);
            ASSERT_TRUE(start_held_saver(file.string(), log, pid))
                << "kill " << kill << ": the saver never got to its commit";
            ASSERT_TRUE(fs::exists(tmp));
        } else {
            pid = start_saver(file.string(), log);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        }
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
        if (held) {
            ASSERT_EQ(n, last) << "kill " << kill << ": a save not yet put in place showed";
        }
        last = n;
    }
    RecordProperty("kills_mid_save", mid_save);
    RecordProperty("saves", static_cast<int>(last));
    // The saves went on between the kills.
    EXPECT_GT(last, 0);
    EXPECT_EQ(test::slurp(log), "");
}

} // namespace
} // namespace pimbrel
