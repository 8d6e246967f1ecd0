// What a key change of the tray icon costs: the picture drawn at every
// tray size into one icon, against the one 64 px image drawn before.
#include "tray/TrayIcon.h"

#include <benchmark/benchmark.h>

#include <QIcon>
#include <QPixmap>

#include <string>

namespace {

using pimbrel::TrayIcon;

// A new text and arc each time, as a key change brings.
struct Keys
{
    std::string text() { return std::to_string(1 + (n % 99)); }
    double fraction() const { return static_cast<double>(n % 60) / 60.0; }
    void next() { ++n; }
    int n = 0;
};

void tray_icon_all_sizes(benchmark::State& state)
{
    TrayIcon tray;
    Keys keys;
    tray.render_icon("--", 0.0); // the font is loaded once, before
    for (auto _ : state) {
        const QIcon icon = tray.render_icon(keys.text(), keys.fraction());
        benchmark::DoNotOptimize(icon.cacheKey());
        keys.next();
    }
}

void tray_icon_64_only(benchmark::State& state)
{
    TrayIcon tray;
    Keys keys;
    tray.render_image("--", 0.0);
    for (auto _ : state) {
        const QIcon icon(QPixmap::fromImage(tray.render_image(keys.text(), keys.fraction())));
        benchmark::DoNotOptimize(icon.cacheKey());
        keys.next();
    }
}

BENCHMARK(tray_icon_all_sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(tray_icon_64_only)->Unit(benchmark::kMicrosecond);

} // namespace
