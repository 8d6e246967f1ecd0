// Plays the alarm through the platform's sound, its first tone queued ahead
// for a moment half a second away and the run started once that tone is all
// passed on, as the dial starts it at its deadline; leaves as the second tone
// of the second figure begins, so the process exits with a run still going.
// Exit status: 0 played, 2 no sound facility, 3 a tone failed, 4 the first
// tone could not be queued.
#include "alarm/AlarmPlayer.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using namespace pimbrel;

struct Progress
{
    std::mutex mutex;
    std::condition_variable changed;
    int tones = 0;
    int status = -1;
    bool queued = false; // the first tone is all passed on

    void finish(int code)
    {
        const std::lock_guard lock(mutex);
        if (status < 0)
            status = code;
        changed.notify_all();
    }
};

class CountingBeeper final : public Beeper
{
public:
    CountingBeeper(std::shared_ptr<Beeper> inner, std::shared_ptr<Progress> progress)
        : inner_(std::move(inner))
        , progress_(std::move(progress))
    {}
    bool play(double hz, int ms) override
    {
        count_tone();
        return check(inner_->play(hz, ms));
    }
    bool cue(double hz, int ms, double lead) override
    {
        if (!inner_->cue(hz, ms, lead)) {
            progress_->finish(4);
            return false;
        }
        count_tone();
        return true;
    }
    bool feed_cued() override
    {
        if (inner_->feed_cued())
            return true;
        const std::lock_guard lock(progress_->mutex);
        progress_->queued = true;
        progress_->changed.notify_all();
        return false;
    }
    bool finish_cued() override { return check(inner_->finish_cued()); }
    void drop_cued() override { inner_->drop_cued(); }

private:
    void count_tone()
    {
        if (++tones_ == 5)
            progress_->finish(0);
    }
    bool check(bool ok)
    {
        if (!ok)
            progress_->finish(3);
        return ok;
    }

    std::shared_ptr<Beeper> inner_;
    std::shared_ptr<Progress> progress_;
    int tones_ = 0;
};

} // namespace

int main()
{
    const auto progress = std::make_shared<Progress>();
    AlarmPlayer player(
        [progress]() -> std::shared_ptr<Beeper> {
            auto inner = make_platform_beeper();
            if (!inner) {
                progress->finish(2);
                return nullptr;
            }
            return std::make_shared<CountingBeeper>(std::move(inner), progress);
        },
        WaitClock::system());
    player.prepare(0.5);
    std::unique_lock lock(progress->mutex);
    progress->changed.wait(lock, [&] { return progress->queued || progress->status >= 0; });
    if (progress->status < 0) {
        lock.unlock();
        player.start();
        lock.lock();
    }
    progress->changed.wait(lock, [&] { return progress->status >= 0; });
    return progress->status;
}
