#include "core/ThreadOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace pimbrel {
namespace {

using namespace std::chrono_literals;

constexpr auto PATIENCE = 10s; // only reached when the owner is broken

// Holds the threads that pass it until it is opened.
class Gate
{
public:
    void pass()
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool await_waiting(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, PATIENCE, [&] { return waiting_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

TEST(ThreadOwner, KeepsItsThreadsUntilTheyEndAndJoinsThemThen)
{
    ThreadOwner owner;
    Gate gate;
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(owner.start([&] {
            gate.pass();
            ++ran;
        }));
    ASSERT_TRUE(gate.await_waiting(3));
    EXPECT_EQ(owner.count(), 3U);
    EXPECT_FALSE(owner.join(0ms)); // none has ended: none is let go

    gate.open();
    EXPECT_TRUE(owner.join(PATIENCE));
    EXPECT_EQ(owner.count(), 0U);
    EXPECT_EQ(ran, 3);
}

TEST(ThreadOwner, AnExceptionEndsOnlyItsOwnThread)
{
    ThreadOwner owner;
    ASSERT_TRUE(owner.start([] { throw std::runtime_error("lost"); }));
    ASSERT_TRUE(owner.join(PATIENCE));
    bool ran = false;
    ASSERT_TRUE(owner.start([&ran] { ran = true; }));
    ASSERT_TRUE(owner.join(PATIENCE));
    EXPECT_TRUE(ran);
}

TEST(ThreadOwner, ItsEndWaitsForTheThreadsStillRunning)
{
    Gate gate;
    std::atomic<bool> finished{false};
    std::atomic<bool> owner_gone{false};
    {
        ThreadOwner owner;
        ASSERT_TRUE(owner.start([&] {
            gate.pass();
            // The owner is still there to hear of the end.
            finished = !owner_gone;
        }));
        ASSERT_TRUE(gate.await_waiting(1));
        ThreadOwner opener;
        ASSERT_TRUE(opener.start([&gate] { gate.open(); }));
    }
    owner_gone = true;
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace pimbrel
