/*
 * Checks that a ThreadOwner counts the threads it starts, joins them once they have ended,
 * outlives an exception in one of them, and does not wait for a running one when it is destroyed.
 * Gate takes the guesswork out of the timing: a thread parks in pass(), the test sees it there
 * through await_waiting(), looks at the owner, and then calls open(). Gate's waits give up after
 * PATIENCE, so a broken owner shows as a failed check and not as a hang.
 */
#include "core/ThreadOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace pimbrel {
namespace {

using namespace std::chrono_literals;

constexpr auto PATIENCE = 10s; // only reached when the owner is broken

// Holds the threads that pass it until it is opened, or ten seconds have
// passed.
class Gate
{
public:
    void pass()
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        // wait_for returns the predicate's last value, so this turns true only when the time ran
        // out with the gate still closed.
        gave_up_ = !changed_.wait_for(lock, PATIENCE, [this] { return open_; });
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
        // waiting_ is never lowered: it counts the threads that have ever entered pass(), not
        // those still held.
        return changed_.wait_for(lock, PATIENCE, [&] { return waiting_ >= count; });
    }
    bool await_open()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, PATIENCE, [this] { return open_; });
    }
    bool gave_up()
    {
        const std::lock_guard lock(mutex_);
        return gave_up_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
    bool gave_up_ = false;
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

TEST(ThreadOwner, ItsEndLetsARunningThreadGoWithoutWaiting)
{
    // Shared, because the thread outlives the owner and may still use both gates as the test body
    // ends.
    const auto gate = std::make_shared<Gate>();
    const auto ended = std::make_shared<Gate>();
    {
        ThreadOwner owner;
        ASSERT_TRUE(owner.start([gate, ended] {
            gate->pass();
            ended->open();
        }));
        ASSERT_TRUE(gate->await_waiting(1));
    }
    // Had the destructor joined the thread, pass() would have run out of patience before this
    // line.
    EXPECT_FALSE(gate->gave_up()); // the owner's end did not wait for it
    gate->open();
    EXPECT_TRUE(ended->await_open()); // let go, it runs to its end
}

} // namespace
} // namespace pimbrel
