#include "core/ThreadOwner.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <list>
#include <utility>

namespace pimbrel {

ThreadOwner::~ThreadOwner()
{
    std::list<Entry> all;
    {
        const std::lock_guard lock(mutex_);
        all = std::move(threads_);
    }
    // Each jthread joins as `all` goes; a body still running may yet take
    // the lock to report its end.
    all.clear();
}

bool ThreadOwner::start(std::function<void()> body)
{
    const std::list<Entry> ended = take_ended();
    const std::lock_guard lock(mutex_);
    try {
        // The entry first, with no thread yet: nothing that can fail comes
        // after the thread runs, or its end would join it under this lock.
        Entry& entry = threads_.emplace_back(Entry{next_id_++, {}});
        try {
            entry.thread = std::jthread([this, id = entry.id, body = std::move(body)] {
                try {
                    body();
                } catch (...) {
                    // Nobody is there to hear of it: the thread just ends.
                }
                {
                    const std::lock_guard done(mutex_);
                    ended_.push_back(id);
                }
                changed_.notify_all();
            });
        } catch (...) {
            threads_.pop_back();
            throw;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ThreadOwner::join(std::chrono::milliseconds limit)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return ended_.size() == threads_.size(); });
    }
    const std::list<Entry> ended = take_ended();
    return count() == 0;
}

std::size_t ThreadOwner::count() const
{
    const std::lock_guard lock(mutex_);
    return threads_.size();
}

std::list<ThreadOwner::Entry> ThreadOwner::take_ended()
{
    const std::lock_guard lock(mutex_);
    // Spliced, never moved: a jthread assigned over would be joined.
    std::list<Entry> ended;
    for (auto it = threads_.begin(); it != threads_.end();) {
        const auto next = std::next(it);
        if (std::find(ended_.begin(), ended_.end(), it->id) != ended_.end())
            ended.splice(ended.end(), threads_, it);
        it = next;
    }
    ended_.clear();
    return ended;
}

ThreadOwner& ThreadOwner::process()
{
    // Left to the end of the process on purpose; see the header.
    static ThreadOwner* const owner = new ThreadOwner;
    return *owner;
}

} // namespace pimbrel
