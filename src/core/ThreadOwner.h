#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace pimbrel {

// Owns background threads from their start until they are joined: a thread
// that has ended is joined at the next start() or join(), and the owner's
// destruction joins the rest. A thread's body never outlives its owner.
class ThreadOwner
{
public:
    ThreadOwner() = default;
    // Waits for every thread still running.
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

    // The owner of the program's own threads. It is never destroyed, so that
    // the process ends without waiting for an alarm in the middle of a tone:
    // the end of the process ends that thread, which holds a share of all it
    // touches and so never reads an object destroyed at exit.
    static ThreadOwner& process();

private:
    struct Entry
    {
        std::uint64_t id;
        std::jthread thread;
    };

    // Takes the threads that have ended out of the list, to be joined
    // without the lock.
    std::list<Entry> take_ended();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t next_id_ = 0;
    std::vector<std::uint64_t> ended_;
    std::list<Entry> threads_;
};

} // namespace pimbrel
