// The dial's cost per tick: building its display list (and comparing it with
// the one on screen), and painting a list, at DPI scales 1.0 and 2.5.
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

#include <cstdlib>
#include <string>

namespace {

using namespace pimbrel;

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
        canvas.show_items(draw_dial(state, geometry));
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
    for (auto _ : state) {
        if (!dial.core.running() || dial.core.remaining_seconds() < 1) {
            dial.core.reset();
            dial.core.start();
        }
        dial.clock.advance(0.1);
        dial.render();
        benchmark::DoNotOptimize(dial.canvas.painted().data());
    }
}

// An idle dial: the list is rebuilt and found unchanged.
void render_idle(benchmark::State& state, double scale)
{
    Dial dial(scale);
    for (auto _ : state) {
        dial.render();
        benchmark::DoNotOptimize(dial.canvas.painted().data());
    }
}

// One full paint of the face into an image of the dial's size.
void paint(benchmark::State& state, double scale)
{
    Dial dial(scale);
    dial.render();
    const int size = dial.geometry.size;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint_items(painter, dial.canvas.painted());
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
