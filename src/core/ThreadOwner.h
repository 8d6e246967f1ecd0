#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pimbrel {

// Keeps background threads from their start until they are joined, which
// happens once they have ended: at the next start(), join() or the owner's
// end. Its end never waits: a thread still running then (an alarm in the
// middle of a tone) is let go to end with the process. So a body must hold
// a share of all it touches.
class ThreadOwner
{
public:
    ThreadOwner() = default;
    ~ThreadOwner();
    ThreadOwner(const ThreadOwner&) = delete;
    ThreadOwner& operator=(const ThreadOwner&) = delete;

    // Runs `body` on a thread of its own; an exception from it ends only that
    // thread. False, with `body` not run, when the system gives no thread.
    bool start(std::function<void()> body);

    // Waits at most `limit` until every thread has ended, and joins them;
    // true when none is left.
    bool join(std::chrono::milliseconds limit);

    // Threads started and not yet joined.
    std::size_t count() const;

    // The owner of the program's threads, until the process exits.
    static ThreadOwner& process();

private:
    // Where a thread reports its end; shared, as a thread let go may end
    // after its owner. Its mutex also guards the owner's list.
    struct Ends
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::uint64_t> ids;
    };
    struct Entry
    {
        std::uint64_t id;
        std::thread thread;
    };

    // Joins the threads that have ended, without the lock.
    void join_ended();

    const std::shared_ptr<Ends> ends_ = std::make_shared<Ends>();
    std::uint64_t next_id_ = 0;
    std::list<Entry> threads_;
};

} // namespace pimbrel
