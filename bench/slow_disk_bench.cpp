// How late the ticks of a running countdown come while Ctrl+wheel (opacity,
// saved at each notch) is spun on a disk whose every commit takes 200 ms:
// 50 notches, one each 40 ms, on the real clock. A 10 ms probe timer shows
// how free the event loop stays meanwhile. `pimbrel_slow_disk_bench`.
#include "support/test_ui.h"
#include "core/Clock.h"
#include "core/FileOps.h"
#include "core/Geometry.h"
#include "dial/DialCanvas.h"
#include "dial/DialWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace pimbrel;
using pimbrel::test::TestUi;
using namespace std::chrono_literals;

constexpr auto COMMIT_TIME = 200ms;
constexpr int NOTCHES = 50;
constexpr int NOTCH_EVERY_MS = 40;
constexpr int PROBE_EVERY_MS = 10;
constexpr double SETTLE_SECONDS = 0.5; // after the last notch, ticks still measured

class SlowFiles final : public FileOps
{
public:
    bool write(const std::string& path, std::string_view bytes) override { return real_->write(path, bytes); }
    bool commit(const std::string& tmp_path, const std::string& path) override
    {
        std::this_thread::sleep_for(COMMIT_TIME);
        ++commits_;
        return real_->commit(tmp_path, path);
    }
    int commits() const { return commits_; }

private:
    const std::shared_ptr<FileOps> real_ = FileOps::system();
    std::atomic<int> commits_{0};
};

// Down and up in turn, so that each notch changes the opacity and saves.
void send_notch(QWidget& canvas, QPointF at, int index)
{
    const int delta = index % 2 == 0 ? -120 : 120;
    QWheelEvent notch(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &notch);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QTemporaryDir dir;
    const std::string path = dir.filePath("timer_config.json").toStdString();
    std::ofstream(path) << R"({"minutes": 10, "muted": true, "opacity": 0.9})";
    const Clock& clock = Clock::system();
    const auto files = std::make_shared<SlowFiles>();
    TestUi ui(path, clock, files);
    ui.action_toggle();

    QWidget& canvas = *ui.window()->canvas();
    const QPointF at(ui.geometry().cx, ui.geometry().cy);
    int sent = 0;
    QTimer notches;
    notches.setTimerType(Qt::PreciseTimer);
    QObject::connect(&notches, &QTimer::timeout, [&] {
        send_notch(canvas, at, sent);
        if (++sent == NOTCHES)
            notches.stop();
    });
    notches.start(NOTCH_EVERY_MS);

    double probe_worst = 0.0;
    double probe_last = clock.now();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = clock.now();
        probe_worst = std::max(probe_worst, now - probe_last - PROBE_EVERY_MS / 1000.0);
        probe_last = now;
    });
    probe.start(PROBE_EVERY_MS);

    // A tick has run when the next one moved and its old time had come.
    int ticks = 0;
    double worst = 0.0;
    double sum = 0.0;
    double quiet_since = 0.0;
    while (sent < NOTCHES || clock.now() < quiet_since + SETTLE_SECONDS) {
        const double due = ui.next_tick_at();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double now = clock.now();
        if (ui.next_tick_at() != due && now >= due) {
            ++ticks;
            worst = std::max(worst, now - due);
            sum += now - due;
        }
        if (sent < NOTCHES)
            quiet_since = now;
    }
    ui.wait_saved(5s);

    std::ifstream saved(path);
    std::stringstream text;
    text << saved.rdbuf();
    std::printf("%d notches, one each %d ms; each commit takes %lld ms; %d commits made\n", NOTCHES, NOTCH_EVERY_MS,
                static_cast<long long>(COMMIT_TIME.count()), files->commits());
    std::printf("%d ticks: late by %.2f ms on average, %.2f ms at worst\n", ticks, ticks ? sum / ticks * 1000 : 0.0,
                worst * 1000);
    std::printf("a %d ms probe timer: late by %.2f ms at worst\n", PROBE_EVERY_MS, probe_worst * 1000);
    std::printf("running: %s; minutes set %d; the file holds %s\n", ui.timer().running() ? "yes" : "no",
                ui.timer().set_minutes(), text.str().c_str());
    return 0;
}
