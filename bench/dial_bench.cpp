// The dial's cost per tick at DPI scales 1.0 and 2.5, with the heap
// allocations each step makes: drawing the whole list, a tick's work on the
// layers, a tick with its repaint, and a full paint of every item.
#include "support/fake_clock.h"
#include "core/Geometry.h"
#include "core/TimerCore.h"
#include "core/next_wake.h"
#include "dial/LayerCache.h"
#include "support/whole_dial.h"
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
using pimbrel::test::draw_dial;

// Counts the allocations of a benchmark's loop and reports them per iteration.
class AllocationCount
{
public:
    explicit AllocationCount(benchmark::State& state) : state(state), before(allocations) {}
    ~AllocationCount()
    {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

private:
    benchmark::State& state;
    std::size_t before;
};

// A running countdown on a fake clock and the dial's layers, as the
// controller keeps them.
struct Dial
{
    explicit Dial(double scale) : geometry(scale)
    {
        core.start();
        target.fill(Qt::transparent);
        show_and_paint();
    }

    DialState state() const
    {
        DialState state;
        state.display_seconds = core.display_seconds();
        state.lit_ticks = lit_ticks(core.fraction());
        state.phase = core.running() ? Phase::Running : Phase::Idle;
        state.colon_lit = !core.running() || even_phase(clock.now(), 2.0);
        state.hint = core.running() ? "RUNNING" : "SET 99 MIN";
        return state;
    }

    // Half a second on, restarting a countdown that ran out: a change of the
    // colon on every tick, of the seconds on every other, of the ring every
    // 99 seconds.
    void next_tick()
    {
        if (!core.running() || core.remaining_seconds() < 1) {
            core.reset();
            core.start();
        }
        clock.advance(0.5);
    }

    // What the canvas does for a tick: the new state into the layers, then
    // the paint of the area that changed.
    void show_and_paint()
    {
        const QRect area = layers.show(state(), geometry);
        QPainter painter(&target);
        layers.compose(painter, area, 1.0);
    }

    FakeClock clock{1000.25};
    TimerCore core{clock, 99};
    Geometry geometry;
    LayerCache layers;
    QImage target{geometry.size, geometry.size, QImage::Format_ARGB32_Premultiplied};
};

// The whole dial drawn from nothing into a new list.
void draw_whole(benchmark::State& state, double scale)
{
    Dial dial(scale);
    const DialState shown = dial.state();
    const AllocationCount count(state);
    for (auto _ : state) {
        DisplayList items = draw_dial(shown, dial.geometry);
        benchmark::DoNotOptimize(items.data());
    }
}

// A tick of a running countdown, up to the area to repaint: the layers whose
// inputs changed drawn again and compared with those on screen.
void tick_layers(benchmark::State& state, double scale)
{
    Dial dial(scale);
    const AllocationCount count(state);
    for (auto _ : state) {
        dial.next_tick();
        benchmark::DoNotOptimize(dial.layers.show(dial.state(), dial.geometry));
    }
}

// A whole tick: the layers, then the repaint of the layer that changed and
// the copy of its area to the screen.
void tick_and_paint(benchmark::State& state, double scale)
{
    Dial dial(scale);
    const AllocationCount count(state);
    for (auto _ : state) {
        dial.next_tick();
        dial.show_and_paint();
        benchmark::DoNotOptimize(dial.target.constBits());
    }
}

// One full paint of every item, as every repaint once was.
void full_paint(benchmark::State& state, double scale)
{
    Dial dial(scale);
    const DisplayList items = draw_dial(dial.state(), dial.geometry);
    QImage& image = dial.target;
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
        benchmark::RegisterBenchmark(("draw_dial" + suffix).c_str(), draw_whole, scale);
        benchmark::RegisterBenchmark(("tick_layers" + suffix).c_str(), tick_layers, scale);
        benchmark::RegisterBenchmark(("tick_and_paint" + suffix).c_str(), tick_and_paint, scale);
        benchmark::RegisterBenchmark(("full_paint" + suffix).c_str(), full_paint, scale);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
