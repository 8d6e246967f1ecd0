// The canvas keeps the face in layers and repaints only what a new state
// changed: what it shows must be, pixel for pixel, the whole list painted
// from nothing, and what it repaints must cover every changed pixel.
#include "core/Geometry.h"
#include "dial/DialCanvas.h"
#include "support/whole_dial.h"
#include "dial/face_constants.h"
#include "dial/paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pimbrel::test {
namespace {

constexpr Color C_HINT_STATE = "#6a6a6a";
constexpr Color C_HINT_IDLE = "#5a5a5a";

struct Shown
{
    const char* name;
    DialState state;
};

DialState dial(long long seconds, int lit_ticks, Phase phase, std::string hint, Color hint_color)
{
    DialState s;
    s.display_seconds = seconds;
    s.lit_ticks = lit_ticks;
    s.phase = phase;
    s.hint = std::move(hint);
    s.hint_color = hint_color;
    return s;
}

// Every kind of change, one after another, so that each is also a change
// from the one before.
std::vector<Shown> states()
{
    const DialState idle = dial(300, TICK_COUNT, Phase::Idle, "SET 05 MIN", C_HINT_IDLE);
    DialState started = dial(294, lit_ticks(294 / 300.0), Phase::Running, "START", C_HINT);
    DialState colon_off = started;
    colon_off.colon_lit = false;
    colon_off.hint = "RUNNING";
    colon_off.hint_color = C_HINT_STATE;
    DialState next_second = colon_off;
    next_second.display_seconds = 293;
    next_second.lit_ticks = lit_ticks(293 / 300.0);
    next_second.colon_lit = true;
    DialState tick_out = next_second;
    tick_out.display_seconds = 290;
    tick_out.lit_ticks = lit_ticks(290 / 300.0);
    DialState paused = tick_out;
    paused.phase = Phase::Paused;
    paused.hint = "PAUSED";
    DialState alarm_lit = dial(0, 0, Phase::Alarm, "TIME UP", C_ALARM);
    alarm_lit.blink = true;
    DialState alarm_dark = alarm_lit;
    alarm_dark.blink = false;
    DialState muted = idle;
    muted.muted = true;
    DialState hover_help = muted;
    hover_help.hover = Region::Help;
    DialState hover_hide = idle;
    hover_hide.hover = Region::Hide;
    DialState reminder = idle;
    reminder.hint = "Ctrl + R-Click";
    reminder.hint_color = C_HINT;
    const DialState zero = dial(0, 0, Phase::Idle, "SET 00 MIN", C_HINT_IDLE);
    const DialState most = dial(5940, TICK_COUNT, Phase::Idle, "SET 99 MIN", C_HINT_IDLE);
    return {{"idle", idle},
            {"started", started},
            {"colon off", colon_off},
            {"next second", next_second},
            {"tick out", tick_out},
            {"paused", paused},
            {"alarm lit", alarm_lit},
            {"alarm dark", alarm_dark},
            {"alarm lit again", alarm_lit},
            {"muted", muted},
            {"hover help", hover_help},
            {"hover hide", hover_hide},
            {"reminder", reminder},
            {"zero", zero},
            {"99 minutes", most},
            {"idle again", idle}};
}

// The whole list painted from nothing, as the canvas once did on every paint.
QImage full_paint(const DialState& state, const Geometry& geometry)
{
    QImage image(geometry.size, geometry.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint_items(painter, draw_dial(state, geometry));
    return image;
}

int differing_pixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Gathers the areas the canvas repaints.
class PaintAreas : public QObject
{
public:
    explicit PaintAreas(QWidget* widget) { widget->installEventFilter(this); }
    QRegion take() { return std::exchange(region_, QRegion()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion region_;
};

class Layers : public ::testing::TestWithParam<double>
{
protected:
    Layers() : geometry_(GetParam()), canvas_(nullptr)
    {
        canvas_.resize(geometry_.size, geometry_.size);
        canvas_.show();
        QApplication::processEvents();
    }

    // Shows `state` and lets the canvas repaint; returns where it repainted.
    QRegion show(const DialState& state)
    {
        canvas_.show_state(state, geometry_);
        QApplication::processEvents();
        return areas_.take();
    }

    QImage grabbed()
    {
        QImage image = canvas_.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        areas_.take();
        return image;
    }

    Geometry geometry_;
    DialCanvas canvas_;
    PaintAreas areas_{&canvas_};
};

TEST_P(Layers, ShowTheSamePixelsAsAFullPaintAndRepaintEveryChangedOne)
{
    show(states().front().state);
    QImage screen = grabbed();
    for (const Shown& shown : states()) {
        const QRegion repainted = show(shown.state);
        const QImage now = grabbed();
        const QImage want = full_paint(shown.state, geometry_);
        EXPECT_EQ(differing_pixels(now, want), 0) << shown.name;
        // The screen as it stands after only the repainted areas changed.
        QPainter painter(&screen);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : repainted)
            painter.drawImage(r, now, r);
        painter.end();
        EXPECT_EQ(differing_pixels(screen, want), 0) << shown.name << ": a changed pixel was not repainted";
        EXPECT_EQ(canvas_.painted(), draw_dial(shown.state, geometry_)) << shown.name;
    }
}

TEST_P(Layers, RepaintOnlyTheLayerThatChanged)
{
    const std::vector<Shown> all = states();
    const auto state_of = [&](const std::string& name) {
        for (const Shown& s : all)
            if (name == s.name)
                return s.state;
        throw std::invalid_argument(name);
    };
    show(state_of("colon off"));
    const QRect readout = canvas_.layers().readout_rect();

    // A new second: the digits only.
    const QRegion second = show(state_of("next second"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(readout.contains(second.boundingRect())) << "readout " << readout.x() << "," << readout.y();

    // The colon: its two dots, not the digits.
    DialState colon = state_of("next second");
    colon.colon_lit = false;
    const QRegion dots = show(colon);
    ASSERT_FALSE(dots.isEmpty());
    EXPECT_TRUE(readout.contains(dots.boundingRect()));
    EXPECT_LT(dots.boundingRect().width(), readout.width() / 4);

    // A tick going out: around that tick, clear of the readout and the hint.
    colon.lit_ticks = lit_ticks(290 / 300.0);
    const QRegion tick = show(colon);
    ASSERT_FALSE(tick.isEmpty());
    EXPECT_FALSE(tick.intersects(readout));
    EXPECT_LT(tick.boundingRect().width(), geometry_.size / 8);

    // The same state again changes nothing shown.
    const int paints = canvas_.paint_count();
    EXPECT_TRUE(show(colon).isEmpty());
    EXPECT_EQ(canvas_.paint_count(), paints);
}

INSTANTIATE_TEST_SUITE_P(Scales, Layers, ::testing::Values(1.0, 1.25, 2.5));

} // namespace
} // namespace pimbrel::test
