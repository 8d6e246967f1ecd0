/*
 * Runs BackgroundWriter against real files in a scratch directory, with FaultyFiles standing
 * between it and the system's FileOps. A save passes through two calls there, write to a temporary
 * path and commit to put it in place, and the tests steer both from their own thread while the
 * writer works on another. The usual order is to close the gate, submit, wait until a commit has
 * started, look at the target, then open the gate and wait for the writer. Where the target still
 * exists, it must hold one whole text, the old or the new.
 */
#include "core/Settings.h"
#include "core/BackgroundWriter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pimbrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ScratchDir;
using test::slurp;
using test::spill;

constexpr auto PATIENCE = 10s; // only reached when the writer is broken

// The real file system with a slow disk, a gate on the final replace, and
// failures injected where the operating system would report them.
class FaultyFiles final : public FileOps
{
public:
    enum class Fault {
        none,
        disk_full,       // the write stops part way (ENOSPC)
        read_only,       // the temporary file cannot be created (EROFS)
        replace_refused, // written, but the rename over the target fails (a read-only target on Windows)
    };

    bool write(const std::string& path, std::string_view bytes) override
    {
        switch (fault()) {
        case Fault::read_only:
            return false;
        case Fault::disk_full:
            // Half the bytes really reach the disk, so the failed save leaves a partial temporary
            // file to be cleared away: of "new", just the "n".
            _real->write(path, bytes.substr(0, bytes.size() / 2));
            return false;
        case Fault::none:
        case Fault::replace_refused:
            break;
        }
        return _real->write(path, bytes);
    }

    bool commit(const std::string& tmp_path, const std::string& path) override
    {
        // The start is counted before the gate, so await_commits_started can return while the
        // commit is held there, with the target not yet replaced.
        std::unique_lock lock(_mutex);
        ++_commits_started;
        _changed.notify_all();
        _changed.wait(lock, [this] { return !_held; });
        // The mutex is not recursive and fault() locks it, so it must be given up before that
        // call. As the fault is read after the gate, one set while a commit is held applies to
        // that commit.
        lock.unlock();
        std::this_thread::sleep_for(_commit_delay);
        const bool done = fault() != Fault::replace_refused && _real->commit(tmp_path, path);
        lock.lock();
        // Refused replaces count too: this is the number of commits that ran to their end, not of
        // those that succeeded.
        ++_commits_ended;
        _changed.notify_all();
        return done;
    }

    void set_fault(Fault fault)
    {
        const std::lock_guard lock(_mutex);
        _fault = fault;
    }
    void set_commit_delay(std::chrono::milliseconds delay)
    {
        const std::lock_guard lock(_mutex);
        _commit_delay = delay;
    }
    // Commits wait at the gate until it is opened again.
    void hold_commits(bool held)
    {
        // A commit looks at the gate once, so closing it holds back later commits but not one that
        // has already passed.
        const std::lock_guard lock(_mutex);
        _held = held;
        _changed.notify_all();
    }
    bool await_commits_started(int count)
    {
        return await([&] { return _commits_started >= count; });
    }
    int commits_ended()
    {
        const std::lock_guard lock(_mutex);
        return _commits_ended;
    }

private:
    Fault fault()
    {
        const std::lock_guard lock(_mutex);
        return _fault;
    }
    bool await(const std::function<bool()>& done)
    {
        // The predicate runs with _mutex held and reads the counters directly; calling
        // commits_ended() or fault() from it would deadlock. If the time runs out first, the
        // result is the predicate's last answer.
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, PATIENCE, done);
    }

    const std::shared_ptr<FileOps> _real = FileOps::system();
    std::mutex _mutex;
    std::condition_variable _changed;
    Fault _fault = Fault::none;
    std::chrono::milliseconds _commit_delay{0};
    bool _held = false;
    int _commits_started = 0;
    int _commits_ended = 0;
};

class BackgroundWriterTest : public testing::Test
{
protected:
    BackgroundWriterTest() { spill(file, "old"); }

    // Members are initialised in this order: file needs dir, and tmp needs file. The constructor
    // body runs after them all, so each test begins with "old" in place.
    ScratchDir dir;
    fs::path file = dir.path() / "timer_config.json";
    std::string tmp = file.string() + ".tmp";
    // Shared with the writer, whose thread can still be committing after the writer object is
    // gone.
    std::shared_ptr<FaultyFiles> files = std::make_shared<FaultyFiles>();
};

TEST_F(BackgroundWriterTest, NewestTextWinsOverASlowDisk)
{
    files->set_commit_delay(200ms);
    files->hold_commits(true);
    BackgroundWriter writer(files);
    writer.submit(file.string(), "0");
    // Without this wait "0" might be replaced before the writer picked it up, and the count of two
    // commits below would not be certain.
    ASSERT_TRUE(files->await_commits_started(1));
    // The caller is never held up by the save in progress.
    for (int i = 1; i < 50; ++i)
        writer.submit(file.string(), std::to_string(i));
    // The gate opens only after the loop, so a submit that waited for the disk would hang the test
    // here.
    EXPECT_EQ(slurp(file), "old");
    files->hold_commits(false);

    ASSERT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file), "49");
    // The first save was under way; of the 49 waiting only the newest ran.
    EXPECT_EQ(files->commits_ended(), 2);
    EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(BackgroundWriterTest, WaitGivesUpAfterItsTimeoutWithTheOldFileWhole)
{
    files->hold_commits(true);
    BackgroundWriter writer(files);
    writer.submit(file.string(), "new");
    ASSERT_TRUE(files->await_commits_started(1));
    // Giving up does not cancel the save: the same text arrives once the gate opens, with no
    // second submit.
    EXPECT_FALSE(writer.wait(100ms));
    EXPECT_EQ(slurp(file), "old");

    files->hold_commits(false);
    EXPECT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file), "new");
    EXPECT_TRUE(writer.wait(0ms)); // nothing left to wait for
}

TEST_F(BackgroundWriterTest, FinishesTheNewestSaveAfterItsOwnerHasGone)
{
    // Declared outside the block so that it outlives the writer and can still count and join the
    // thread left running.
    ThreadOwner threads;
    files->hold_commits(true);
    {
        BackgroundWriter writer(files, threads);
        writer.submit(file.string(), "first");
        ASSERT_TRUE(files->await_commits_started(1));
        writer.submit(file.string(), "last");
    }
    EXPECT_EQ(threads.count(), 1U); // the writer's end did not wait for the disk
    files->hold_commits(false);
    // Its thread ends once the last save is made.
    ASSERT_TRUE(threads.join(PATIENCE));
    EXPECT_EQ(files->commits_ended(), 2);
    EXPECT_EQ(slurp(file), "last");
}

struct FailureCase
{
    const char* name;
    // Called once the target holds "old" and before the writer exists; it either sets a fault or
    // changes the folder itself.
    std::function<void(FaultyFiles&, const fs::path& file)> make;
    bool folder_remains;
    bool tmp_remains; // only a folder in its place, which is not the program's to remove
};

TEST_F(BackgroundWriterTest, FailuresLeaveTheOldFileWholeAndPrintNothing)
{
    const FailureCase cases[] = {
        {"disk full", [](FaultyFiles& f, const fs::path&) { f.set_fault(FaultyFiles::Fault::disk_full); }, true, false},
        {"read-only folder", [](FaultyFiles& f, const fs::path&) { f.set_fault(FaultyFiles::Fault::read_only); }, true,
         false},
        {"replace refused", [](FaultyFiles& f, const fs::path&) { f.set_fault(FaultyFiles::Fault::replace_refused); },
         true, false},
        {"folder in the temporary file's place",
         [](FaultyFiles&, const fs::path& file) { fs::create_directory(file.string() + ".tmp"); }, true, true},
        {"folder vanished", [](FaultyFiles&, const fs::path& file) { fs::remove_all(file.parent_path()); }, false,
         false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir folder;
        // The extra "sub" level lets the vanished-folder case delete the target's parent while the
        // scratch directory stays.
        const fs::path target = folder.path() / "sub" / "timer_config.json";
        fs::create_directory(target.parent_path());
        spill(target, "old");
        auto faulty = std::make_shared<FaultyFiles>();
        c.make(*faulty, target);

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            // The writer ends inside the capture, so output from its destructor would be caught as
            // well.
            BackgroundWriter writer(faulty);
            writer.submit(target.string(), "new");
            // True although the save failed: wait tells that nothing is pending, not that the text
            // reached the file.
            EXPECT_TRUE(writer.wait(PATIENCE));
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(fs::exists(target.parent_path()), c.folder_remains);
        if (c.folder_remains) {
            EXPECT_EQ(slurp(target), "old");
        }
        EXPECT_EQ(fs::exists(target.string() + ".tmp"), c.tmp_remains);
    }
}

TEST_F(BackgroundWriterTest, LaterSavesWorkAfterFailures)
{
    BackgroundWriter writer(files);
    files->set_fault(FaultyFiles::Fault::replace_refused);
    writer.submit(file.string(), "lost");
    // The failure must be over before the fault is lifted, or "lost" could be saved after all.
    ASSERT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file), "old");
    EXPECT_FALSE(fs::exists(tmp));

    files->set_fault(FaultyFiles::Fault::none);
    writer.submit(file.string(), "kept");
    ASSERT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file), "kept");
    EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(BackgroundWriterTest, SettingsSaveThroughTheWriter)
{
    files->hold_commits(true);
    Settings settings(file.string(), std::make_shared<BackgroundWriter>(files));
    settings.set(SettingKey::Minutes, 42);
    settings.save();
    ASSERT_TRUE(files->await_commits_started(1));
    // A zero timeout only asks whether the save is done, and the held commit makes the answer a
    // sure no.
    EXPECT_FALSE(settings.wait_saved(0ms));
    EXPECT_EQ(slurp(file), "old");
    files->hold_commits(false);

    ASSERT_TRUE(settings.wait_saved(PATIENCE));
    EXPECT_EQ(Settings(file.string()).get(SettingKey::Minutes), 42);
}

} // namespace
} // namespace pimbrel
