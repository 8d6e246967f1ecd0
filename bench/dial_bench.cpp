// The dial's cost per tick: building its display list (and comparing it with
// the one on screen), and painting a list, at DPI scales 1.0 and 2.5; with the
// heap allocations each makes.
#include "core/Clock.h"
#include "core/Geometry.h"
#include "core/TimerCore.h"
#include "dial/DialCanvas.h"
#include "dial/draw_dial.h"
#include "dial/paint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdlib>
#include <string>

// Heap allocations made by this thread. malloc itself is counted, not
// operator new, because Qt's containers and strings allocate with malloc; the
// glibc entry points do the work.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* ptr, std::size_t size);
}

namespace {
thread_local std::size_t allocations = 0;
} // namespace

extern "C" {
void* malloc(std::size_t size)
{
    ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* ptr, std::size_t size)
{
    ++allocations;
    return __libc_realloc(ptr, size);
}
}

namespace {

using namespace pimbrel;

// Counts the allocations of a benchmark's loop and reports them per iteration.
class AllocationCount
{
public:
    explicit AllocationCount(benchmark::State& state) : state(state), before(allocations) {}
    ~AllocationCount()
    {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                      benchmark::Counter::kAvgIterations);
    }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

private:
    benchmark::State& state;
    std::size_t before;
};

// A countdown and a hidden canvas, so that only the work of a render is
// timed: drawing the list and handing it to the canvas, which compares it
// with the one it shows.
struct Dial
{
    explicit Dial(double scale) : geometry(scale) {}

    void render()
    {
        DialState state;
        state.display_seconds = core.display_seconds();
        state.fraction = core.fraction();
        state.phase = core.running() ? DialPhase::Running : DialPhase::Idle;
        state.hint = core.running() ? "RUNNING" : "SET 05 MIN";
        canvas.show_state(state, geometry);
    }

    FakeClock clock;
    TimerCore core{clock};
    Geometry geometry;
    DialCanvas canvas{nullptr};
};

// A running countdown, restarted before it ends: at 100 ms a tick the list
// changes every fifth render.
void render_running(benchmark::State& state, double scale)
{
    Dial dial(scale);
    const AllocationCount count(state);
    for (auto _ : state) {
        if (!dial.core.running() || dial.core.remaining_seconds() < 1) {
            dial.core.reset();
            dial.core.start();
        }
        dial.clock.advance(0.1);
        dial.render();
        benchmark::DoNotOptimize(&dial.canvas);
    }
}

// An idle dial: the list is rebuilt and found unchanged.
void render_idle(benchmark::State& state, double scale)
{
    Dial dial(scale);
    const AllocationCount count(state);
    for (auto _ : state) {
        dial.render();
        benchmark::DoNotOptimize(&dial.canvas);
    }
}

// One full paint of the face into an image of the dial's size.
void paint(benchmark::State& state, double scale)
{
    Dial dial(scale);
    dial.render();
    const int size = dial.geometry.size;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    const DisplayList items = dial.canvas.painted();
    const AllocationCount count(state);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint_items(painter, items);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    QApplication app(argc, argv);
    for (const double scale : {1.0, 2.5}) {
        const std::string suffix = "/scale:" + std::to_string(scale).substr(0, 3);
        benchmark::RegisterBenchmark(("render_running" + suffix).c_str(), render_running, scale);
        benchmark::RegisterBenchmark(("render_idle" + suffix).c_str(), render_idle, scale);
        benchmark::RegisterBenchmark(("paint" + suffix).c_str(), paint, scale);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
