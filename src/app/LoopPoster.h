#pragma once

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace pimbrel {

// Hands work from any thread to the event loop, in order, until closed.
// Shared by whoever posts, it outlives its owner: a post that races the
// owner's destruction finds it closed rather than a freed target.
class LoopPoster : public std::enable_shared_from_this<LoopPoster>
{
public:
    // `target` lives on the event-loop thread and must stay alive until
    // close() has returned.
    static std::shared_ptr<LoopPoster> create(QObject* target);

    // Queues `fn`; it runs on the loop unless the poster is closed first.
    // False when already closed: `fn` is dropped.
    bool post(std::function<void()> fn);
    // Drops all later and still queued work; waits for a post under way.
    void close();
    bool open() const;

private:
    explicit LoopPoster(QObject* target) : target_(target) {}

    mutable std::mutex mutex_;
    QObject* target_; // null once closed
};

} // namespace pimbrel
