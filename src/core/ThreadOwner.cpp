#include "core/ThreadOwner.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace pimbrel {

ThreadOwner::~ThreadOwner()
{
    std::vector<Entry> all;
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
    const std::vector<Entry> ended = take_ended();
    const std::lock_guard lock(mutex_);
    const std::uint64_t id = next_id_++;
    // Room first: once the thread runs, a failed push_back would join it
    // under the lock it needs.
    try {
        threads_.reserve(threads_.size() + 1);
        // The body reports its end under the lock, so it cannot do so before
        // its entry is in the list.
        threads_.push_back({id, std::jthread([this, id, body = std::move(body)] {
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
                            })});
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
    const std::vector<Entry> ended = take_ended();
    return count() == 0;
}

std::size_t ThreadOwner::count() const
{
    const std::lock_guard lock(mutex_);
    return threads_.size();
}

std::vector<ThreadOwner::Entry> ThreadOwner::take_ended()
{
    const std::lock_guard lock(mutex_);
    std::vector<Entry> ended;
    const auto has_ended = [this](const Entry& e) {
        return std::find(ended_.begin(), ended_.end(), e.id) != ended_.end();
    };
    const auto keep = std::stable_partition(threads_.begin(), threads_.end(), [&](const Entry& e) { return !has_ended(e); });
    std::move(keep, threads_.end(), std::back_inserter(ended));
    threads_.erase(keep, threads_.end());
    ended_.clear();
    return ended;
}

ThreadOwner& ThreadOwner::process()
{
    // Left to the end of the process on purpose; see the header.
    static ThreadOwner* const owner = new ThreadOwner; // NOLINT(cppcoreguidelines-owning-memory)
    return *owner;
}

} // namespace pimbrel
