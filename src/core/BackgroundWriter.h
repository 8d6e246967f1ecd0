#pragma once

#include "core/FileOps.h"
#include "core/ThreadOwner.h"

#include <chrono>
#include <memory>
#include <string>

namespace pimbrel {

// Saves files on a thread of its own, so that a slow disk never holds up
// the caller. Only the newest text counts: a save still waiting when a
// newer one arrives is dropped. Each save goes through write_atomically.
class BackgroundWriter
{
public:
    // The saving thread is kept by `threads`.
    explicit BackgroundWriter(std::shared_ptr<FileOps> files = FileOps::system(),
                              ThreadOwner& threads = ThreadOwner::process());
    // Lets a save in progress or waiting finish on its own; never waits for it.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands over the whole file; returns at once.
    void submit(std::string path, std::string text);

    // Waits until every save handed over so far has ended, or the timeout
    // has passed; true when they have ended.
    bool wait(std::chrono::milliseconds timeout);

private:
    struct State;
    // Shared with the thread, which finishes the last save after the writer has gone.
    std::shared_ptr<State> state_;
    ThreadOwner& threads_;
};

} // namespace pimbrel
