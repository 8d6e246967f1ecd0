#include "core/ThreadOwner.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace pimbrel {

ThreadOwner::~ThreadOwner()
{
    join_ended();
    const std::lock_guard lock(ends_->mutex);
    for (Entry& entry : threads_)
        entry.thread.detach();
}

bool ThreadOwner::start(std::function<void()> body)
{
    join_ended();
    const std::lock_guard lock(ends_->mutex);
    try {
        // The entry first, with no thread yet: nothing that can fail comes
        // after the thread runs.
        Entry& entry = threads_.emplace_back(Entry{next_id_++, {}});
        try {
            entry.thread = std::thread([ends = ends_, id = entry.id, body = std::move(body)] {
                try {
                    body();
                } catch (...) {
                    // Nobody is there to hear of it: the thread just ends.
                }
                {
                    const std::lock_guard done(ends->mutex);
                    ends->ids.push_back(id);
                }
                ends->changed.notify_all();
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
        std::unique_lock lock(ends_->mutex);
        ends_->changed.wait_for(lock, limit, [this] { return ends_->ids.size() == threads_.size(); });
    }
    join_ended();
    return count() == 0;
}

std::size_t ThreadOwner::count() const
{
    const std::lock_guard lock(ends_->mutex);
    return threads_.size();
}

void ThreadOwner::join_ended()
{
    std::list<Entry> ended;
    {
        const std::lock_guard lock(ends_->mutex);
        for (auto it = threads_.begin(); it != threads_.end();) {
            const auto next = std::next(it);
            if (std::find(ends_->ids.begin(), ends_->ids.end(), it->id) != ends_->ids.end())
                ended.splice(ended.end(), threads_, it);
            it = next;
        }
        ends_->ids.clear();
    }
    // Each has reported its end; what is left of it takes no time.
    for (Entry& entry : ended)
        entry.thread.join();
}

ThreadOwner& ThreadOwner::process()
{
    static ThreadOwner owner;
    return owner;
}

} // namespace pimbrel
