/*
 * Checks that saves made on a background thread keep the newest text, never hold up the caller and
 * leave the old file whole when they fail. A submitted text goes through write() into a temporary
 * file and then through commit(), which renames it over the target. FaultyFiles stands between the
 * writer and the disk and can slow, hold or fail these steps. Tests typically close the gate,
 * submit, wait until a commit has started, look at the file, then open the gate and wait for the
 * writer to finish.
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
        None,
        DiskFull,       // the write stops part way (ENOSPC)
        ReadOnly,       // the temporary file cannot be created (EROFS)
        ReplaceRefused, // written, but the rename over the target fails (a read-only target on Windows)
    };

    bool write(const std::string& path, std::string_view bytes) override
    {
        switch (fault()) {
        case Fault::ReadOnly:
            return false;
        case Fault::DiskFull:
            // Half of the text reaches the temporary file, of "new" just "n", so the writer has a
            // partial file to clear away.
            real_->write(path, bytes.substr(0, bytes.size() / 2));
            return false;
        // A refused replace strikes only in commit(), after a complete write.
        case Fault::None:
        case Fault::ReplaceRefused:
            break;
        }
        return real_->write(path, bytes);
    }

    bool commit(const std::string& tmp_path, const std::string& path) override
    {
        std::unique_lock lock(mutex_);
        ++commits_started_;
        changed_.notify_all();
        // Waiting gives up the mutex, so the test thread can open the gate through hold_commits().
        changed_.wait(lock, [this] { return !held_; });
        // fault() takes the same mutex, which is not recursive, so calling it below with the lock
        // held would deadlock.
        lock.unlock();
        std::this_thread::sleep_for(commit_delay_);
        const bool done = fault() != Fault::ReplaceRefused && real_->commit(tmp_path, path);
        lock.lock();
        // Counts refused and failed commits too, not just successful ones.
        ++commits_ended_;
        changed_.notify_all();
        return done;
    }

    void set_fault(Fault fault)
    {
        const std::lock_guard lock(mutex_);
        fault_ = fault;
    }
    void set_commit_delay(std::chrono::milliseconds delay)
    {
        const std::lock_guard lock(mutex_);
        commit_delay_ = delay;
    }
    // Commits wait at the gate until it is opened again.
    void hold_commits(bool held)
    {
        const std::lock_guard lock(mutex_);
        held_ = held;
        changed_.notify_all();
    }
    bool await_commits_started(int count)
    {
        return await([&] { return commits_started_ >= count; });
    }
    int commits_ended()
    {
        const std::lock_guard lock(mutex_);
        return commits_ended_;
    }

private:
    Fault fault()
    {
        const std::lock_guard lock(mutex_);
        return fault_;
    }
    // The condition is tested with the mutex held, so it may read the counters directly but must
    // not call commits_ended() or fault(), which lock again.
    bool await(const std::function<bool()>& done)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, PATIENCE, done);
    }

    const std::shared_ptr<FileOps> real_ = FileOps::system();
    std::mutex mutex_;
    // Serves both directions, commits waiting at the gate and tests waiting for a count, so it is
    // signalled with notify_all and each waiter checks its own condition.
    std::condition_variable changed_;
    Fault fault_ = Fault::None;
    std::chrono::milliseconds commit_delay_{0};
    bool held_ = false;
    int commits_started_ = 0;
    int commits_ended_ = 0;
};

class BackgroundWriterTest : public testing::Test
{
protected:
    BackgroundWriterTest() { spill(file_, "old"); }

    // Order matters: file_ is built from dir_ and tmp_ from file_, and members are initialised in
    // the order declared.
    ScratchDir dir_;
    fs::path file_ = dir_.path() / "timer_config.json";
    std::string tmp_ = file_.string() + ".tmp";
    // Shared, because the writer's thread may still be saving after the writer object has gone.
    std::shared_ptr<FaultyFiles> files_ = std::make_shared<FaultyFiles>();
};

TEST_F(BackgroundWriterTest, NewestTextWinsOverASlowDisk)
{
    files_->set_commit_delay(200ms);
    files_->hold_commits(true);
    BackgroundWriter writer(files_);
    writer.submit(file_.string(), "0");
    // Until the first commit is at the gate, a later text could take the place of "0" before it is
    // ever written, and the count of two commits below would not hold.
    ASSERT_TRUE(files_->await_commits_started(1));
    // The caller is never held up by the save in progress.
    for (int i = 1; i < 50; ++i)
        writer.submit(file_.string(), std::to_string(i));
    EXPECT_EQ(slurp(file_), "old");
    files_->hold_commits(false);

    ASSERT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file_), "49");
    // The first save was under way; of the 49 waiting only the newest ran.
    EXPECT_EQ(files_->commits_ended(), 2);
    EXPECT_FALSE(fs::exists(tmp_));
}

TEST_F(BackgroundWriterTest, WaitGivesUpAfterItsTimeoutWithTheOldFileWhole)
{
    files_->hold_commits(true);
    BackgroundWriter writer(files_);
    writer.submit(file_.string(), "new");
    ASSERT_TRUE(files_->await_commits_started(1));
    // Giving up does not cancel the save: it lands once the gate opens.
    EXPECT_FALSE(writer.wait(100ms));
    EXPECT_EQ(slurp(file_), "old");

    files_->hold_commits(false);
    EXPECT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file_), "new");
    EXPECT_TRUE(writer.wait(0ms)); // nothing left to wait for
}

TEST_F(BackgroundWriterTest, FinishesTheNewestSaveAfterItsOwnerHasGone)
{
    // Lives outside the block, so that the thread can still be counted and joined once the writer
    // is destroyed.
    ThreadOwner threads;
    files_->hold_commits(true);
    {
        BackgroundWriter writer(files_, threads);
        writer.submit(file_.string(), "first");
        ASSERT_TRUE(files_->await_commits_started(1));
        // Still waiting when the writer is destroyed, so both texts have to be committed
        // afterwards.
        writer.submit(file_.string(), "last");
    }
    EXPECT_EQ(threads.count(), 1U); // the writer's end did not wait for the disk
    files_->hold_commits(false);
    // Its thread ends once the last save is made.
    ASSERT_TRUE(threads.join(PATIENCE));
    EXPECT_EQ(files_->commits_ended(), 2);
    EXPECT_EQ(slurp(file_), "last");
}

struct FailureCase
{
    const char* name;
    std::function<void(FaultyFiles&, const fs::path& file)> make;
    bool folder_remains;
    bool tmp_remains; // only a folder in its place, which is not the program's to remove
};

TEST_F(BackgroundWriterTest, FailuresLeaveTheOldFileWholeAndPrintNothing)
{
    const FailureCase cases[] = {
        {"disk full", [](FaultyFiles& f, const fs::path&) { f.set_fault(FaultyFiles::Fault::DiskFull); }, true, false},
        {"read-only folder", [](FaultyFiles& f, const fs::path&) { f.set_fault(FaultyFiles::Fault::ReadOnly); }, true,
         false},
        {"replace refused", [](FaultyFiles& f, const fs::path&) { f.set_fault(FaultyFiles::Fault::ReplaceRefused); },
         true, false},
        {"folder in the temporary file's place",
         [](FaultyFiles&, const fs::path& file) { fs::create_directory(file.string() + ".tmp"); }, true, true},
        {"folder vanished", [](FaultyFiles&, const fs::path& file) { fs::remove_all(file.parent_path()); }, false,
         false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir folder;
        // A folder of its own inside the scratch folder, so that one case can remove it whole.
        const fs::path target = folder.path() / "sub" / "timer_config.json";
        fs::create_directory(target.parent_path());
        spill(target, "old");
        auto faulty = std::make_shared<FaultyFiles>();
        c.make(*faulty, target);

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            BackgroundWriter writer(faulty);
            writer.submit(target.string(), "new");
            // True means that nothing is pending, not that the save succeeded: each case here
            // fails to save.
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
    BackgroundWriter writer(files_);
    files_->set_fault(FaultyFiles::Fault::ReplaceRefused);
    writer.submit(file_.string(), "lost");
    ASSERT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file_), "old");
    EXPECT_FALSE(fs::exists(tmp_));

    // Cleared only after the wait, as the first save could otherwise find the fault gone and go
    // through.
    files_->set_fault(FaultyFiles::Fault::None);
    writer.submit(file_.string(), "kept");
    ASSERT_TRUE(writer.wait(PATIENCE));
    EXPECT_EQ(slurp(file_), "kept");
    EXPECT_FALSE(fs::exists(tmp_));
}

TEST_F(BackgroundWriterTest, SettingsSaveThroughTheWriter)
{
    files_->hold_commits(true);
    Settings settings(file_.string(), std::make_shared<BackgroundWriter>(files_));
    settings.set(SettingKey::Minutes, 42);
    settings.save();
    ASSERT_TRUE(files_->await_commits_started(1));
    EXPECT_FALSE(settings.wait_saved(0ms));
    EXPECT_EQ(slurp(file_), "old");
    files_->hold_commits(false);

    ASSERT_TRUE(settings.wait_saved(PATIENCE));
    // A second Settings object reads the file afresh, so 42 must have come from the disk and not
    // from memory.
    EXPECT_EQ(Settings(file_.string()).get(SettingKey::Minutes), 42);
}

} // namespace
} // namespace pimbrel
