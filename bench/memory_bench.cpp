// Heap in use before and after a million 100 ms ticks of the whole program
// (countdown, dial, tray) on a fake clock: the first half with a countdown
// running, the second with the alarm up. `pimbrel_memory_bench [TICKS]`.
#include "support/test_ui.h"
#include "support/fake_clock.h"

#include <QApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace pimbrel;
using pimbrel::test::TestUi;

constexpr double TICK_SECONDS = 0.1;
constexpr long DEFAULT_TICKS = 1'000'000;
constexpr long WARM_UP_TICKS = 20'000; // fonts, glyphs and the tray's images settle first

// Bytes the heap has handed out and not had back, mmap'ed blocks included.
size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One tick as the timer runs it, then the paint it asks for.
void tick(TestUi& ui, FakeClock& clock)
{
    clock.advance(TICK_SECONDS);
    ui.tick();
    QCoreApplication::processEvents();
}

// Keeps a countdown running: a new one starts before the old one ends.
void run_ticks(TestUi& ui, FakeClock& clock, long count)
{
    for (long i = 0; i < count; ++i) {
        if (!ui.timer().running() || ui.timer().display_seconds() < 2) {
            ui.action_reset();
            ui.action_toggle();
        }
        tick(ui, clock);
    }
}

void alarm_ticks(TestUi& ui, FakeClock& clock, long count)
{
    if (!ui.alarm_active()) {
        ui.action_reset();
        ui.action_toggle();
        clock.advance(ui.timer().display_seconds() + 1.0);
    }
    for (long i = 0; i < count; ++i)
        tick(ui, clock);
}

void report(const char* when, size_t bytes) { std::printf("%-34s %12zu bytes\n", when, bytes); }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const long ticks = argc > 1 ? std::atol(argv[1]) : DEFAULT_TICKS;

    const QTemporaryDir dir;
    const std::string path = dir.filePath("timer_config.json").toStdString();
    std::ofstream(path) << R"({"minutes": 99, "muted": true})";
    FakeClock clock{1000.0};
    TestUi ui(path, clock);
    QCoreApplication::processEvents();

    run_ticks(ui, clock, WARM_UP_TICKS / 2);
    alarm_ticks(ui, clock, WARM_UP_TICKS / 2);
    malloc_trim(0);
    const size_t before = heap_in_use();

    run_ticks(ui, clock, ticks / 2);
    const size_t after_running = heap_in_use();
    alarm_ticks(ui, clock, ticks - ticks / 2);
    malloc_trim(0);
    const size_t after = heap_in_use();

    std::printf("%ld ticks of 100 ms (%ld running, %ld alarming)\n", ticks, ticks / 2, ticks - ticks / 2);
    report("heap in use before", before);
    report("after the running ticks", after_running);
    report("after the alarming ticks", after);
    std::printf("%-34s %+12lld bytes\n", "growth", static_cast<long long>(after) - static_cast<long long>(before));
    return 0;
}
