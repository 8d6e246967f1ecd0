// Plays the alarm through the platform's sound and leaves as the second tone
// of the second figure begins, so the process exits with a run still going.
// Exit status: 0 played, 2 no sound facility, 3 a tone failed.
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
        if (++tones_ == 5)
            progress_->finish(0);
        const bool ok = inner_->play(hz, ms);
        if (!ok)
            progress_->finish(3);
        return ok;
    }

private:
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
    player.start();
    std::unique_lock lock(progress->mutex);
    progress->changed.wait(lock, [&] { return progress->status >= 0; });
    return progress->status;
}
