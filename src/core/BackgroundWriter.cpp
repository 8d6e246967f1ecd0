/*
 * Saves text off the caller's thread through a single slot guarded by one mutex: submit() fills
 * it, and a thread started on first use empties it and writes. A newer job replaces one not yet
 * taken, whatever its path: with A being written, submitting B then C writes only A and C. The
 * thread shares ownership of the state, so it can finish after the writer object is gone.
 */
#include "core/BackgroundWriter.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace pimbrel {

struct BackgroundWriter::State
{
    struct Job
    {
        std::string path;
        std::string text;
    };

    explicit State(std::shared_ptr<FileOps> ops) : files(std::move(ops)) {}

    // Runs on the writer thread until the owner has gone and nothing is left.
    void serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return pending.has_value() || closed; });
            // Tests the slot, not the closed flag, so a job left at destruction is still written.
            if (!pending)
                return;
            const Job job = std::move(*pending);
            pending.reset();
            // Set under the lock that emptied the slot, or wait() could see idle before the write.
            busy = true;
            lock.unlock();
            write_atomically(*files, job.path, job.text);
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    const std::shared_ptr<FileOps> files;
    std::mutex mutex;
    std::condition_variable wake; // a job arrived or the owner went
    std::condition_variable idle; // a job ended
    std::optional<Job> pending;
    bool busy = false;
    bool started = false;
    bool closed = false;
};

BackgroundWriter::BackgroundWriter(std::shared_ptr<FileOps> files, ThreadOwner& threads)
    : state_(std::make_shared<State>(std::move(files)))
    , threads_(threads)
{}

BackgroundWriter::~BackgroundWriter()
{
    const std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->wake.notify_all();
}

void BackgroundWriter::submit(std::string path, std::string text)
{
    std::unique_lock lock(state_->mutex);
    state_->pending = State::Job{std::move(path), std::move(text)};
    if (state_->started) {
        state_->wake.notify_all();
        return;
    }
    // The lock is still held, so serve() cannot take the job before this call returns.
    if (threads_.start([state = state_] { state->serve(); })) {
        state_->started = true;
        return;
    }
    // No thread to be had: save on the caller's thread instead.
    const State::Job job = std::move(*state_->pending);
    // Emptied so wait() won't hang on it; the next submit() tries for a thread again.
    state_->pending.reset();
    lock.unlock();
    write_atomically(*state_->files, job.path, job.text);
}

bool BackgroundWriter::wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(state_->mutex);
    return state_->idle.wait_for(lock, timeout, [this] { return !state_->pending && !state_->busy; });
}

} // namespace pimbrel
