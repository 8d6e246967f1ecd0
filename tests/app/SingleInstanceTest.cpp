#include "app/activation.h"
#include "app/platform.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pimbrel {
namespace {

namespace fs = std::filesystem;

// A copy of the program, as far as the guard goes: a child process that
// takes the guard and then waits to be killed.
class Copy
{
public:
    // `then` runs in the child once it holds the guard; it returns a number to report.
    explicit Copy(const fs::path& dir, pid_t (*then)() = nullptr)
    {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe_fds[0]);
            const bool only = platform::_acquire_single_instance(dir.string());
            const pid_t report[2] = {only ? 1 : 0, only && then != nullptr ? then() : 0};
            if (::write(pipe_fds[1], report, sizeof report) != sizeof report)
                ::_exit(2);
            for (;;)
                ::pause();
        }
        ::close(pipe_fds[1]);
        pid_t report[2] = {0, 0};
        reported_ = pid_ > 0 && ::read(pipe_fds[0], report, sizeof report) == sizeof report;
        ::close(pipe_fds[0]);
        only_ = report[0] == 1;
        spawned_ = report[1];
    }
    ~Copy() { end(); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool reported() const { return reported_; }
    bool only() const { return only_; }
    pid_t spawned() const { return spawned_; }

    // Ends like a crash: no clean-up runs.
    void end()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool reported_ = false;
    bool only_ = false;
    pid_t spawned_ = 0;
};

// Whether a copy started now would run.
bool would_run(const fs::path& dir)
{
    Copy copy(dir);
    EXPECT_TRUE(copy.reported());
    return copy.only();
}

TEST(SingleInstance, ASecondCopyIsKeptOutOnlyWhileTheFirstRuns)
{
    const test::ScratchDir dir;
    Copy first(dir.path());
    ASSERT_TRUE(first.reported());
    EXPECT_TRUE(first.only());
    EXPECT_FALSE(would_run(dir.path()));
    EXPECT_FALSE(would_run(dir.path()));

    first.end();
    EXPECT_TRUE(would_run(dir.path()));
}

TEST(SingleInstance, LockFilesLeftBehindKeepNobodyOut)
{
    struct Case
    {
        const char* name;
        std::string content;
        fs::perms perms;
    };
    const Case cases[] = {
        {"crash on another host of a shared home", "4242\nPimbrel\nother-host\n",
         fs::perms::owner_read | fs::perms::owner_write},
        {"crash before the host name changed", std::to_string(::getpid()) + "\nPimbrel\nold-name\n",
         fs::perms::owner_read | fs::perms::owner_write},
        {"empty", "", fs::perms::owner_read | fs::perms::owner_write},
        {"read-only", "1\n", fs::perms::owner_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScratchDir dir;
        test::spill(dir.path() / "pimbrel.lock", c.content);
        fs::permissions(dir.path() / "pimbrel.lock", c.perms);
        EXPECT_TRUE(would_run(dir.path()));
        EXPECT_TRUE(would_run(dir.path()));
    }
}

pid_t start_sleeper()
{
    char sleep[] = "sleep";
    char seconds[] = "60";
    char* const argv[] = {sleep, seconds, nullptr};
    pid_t pid = 0;
    return ::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

TEST(SingleInstance, AProgramStartedByTheCopyDoesNotInheritTheLock)
{
    const test::ScratchDir dir;
    Copy first(dir.path(), start_sleeper);
    ASSERT_TRUE(first.only());
    ASSERT_GT(first.spawned(), 0);
    first.end();
    // The browser the copy opened still runs.
    EXPECT_TRUE(would_run(dir.path()));
    ::kill(first.spawned(), SIGKILL);
}

TEST(SingleInstance, AFolderWithoutRoomForALockStillStarts)
{
    const test::ScratchDir dir;
    EXPECT_TRUE(would_run(dir.path() / "missing"));
}

// Runs the event loop until `done` or two seconds have passed.
bool loop_until(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

TEST(SecondLaunch, ReachesTheCopyThatListensAndNoOtherwise)
{
    int argc = 1;
    char name[] = "single_instance_test";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    const test::ScratchDir dir;
    // A file of that name left by something else is no obstacle.
    test::spill(dir.path() / "pimbrel.raise", "stale");

    EXPECT_FALSE(platform::ask_running_copy(dir.path().string()));
    int asked = 0;
    {
        const auto listener = platform::listen_for_launches(dir.path().string(), [&asked] { ++asked; });
        ASSERT_NE(listener, nullptr);
        EXPECT_TRUE(platform::ask_running_copy(dir.path().string()));
        EXPECT_TRUE(loop_until([&asked] { return asked == 1; }));
        // Each later launch is heard too.
        EXPECT_TRUE(platform::ask_running_copy(dir.path().string()));
        EXPECT_TRUE(loop_until([&asked] { return asked == 2; }));
    }
    // The copy has gone: the launch finds nobody and does not wait.
    EXPECT_FALSE(platform::ask_running_copy(dir.path().string()));
    EXPECT_FALSE(platform::ask_running_copy((dir.path() / "missing").string()));
    EXPECT_EQ(platform::listen_for_launches((dir.path() / "missing").string(), [] {}), nullptr);
}

} // namespace
} // namespace pimbrel
