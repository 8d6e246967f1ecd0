// The dial repaints only when what it shows changed, and only around it.
#include "support/ui_fixture.h"
#include "support/painted_image.h"

#include "core/Geometry.h"
#include "dial/DialCanvas.h"
#include "dial/DialWindow.h"
#include "support/whole_dial.h"
#include "dial/paint.h"

#include <QImage>
#include <QPainter>

#include <optional>

namespace pimbrel::test {
namespace {

// The bounding box of the pixels that differ between two images.
QRect difference(const QImage& a, const QImage& b)
{
    // Starts null, and uniting with a null rectangle gives the other one. Equal images therefore
    // return a null box.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

class PaintOnChange : public UiFixture
{
protected:
    void SetUp() override
    {
        start();
        // Lets the first paint happen here, so that it does not fall into a test's count.
        process_events();
    }

    int paints() const { return ui_->window()->canvas()->paint_count(); }

    // Events run after every tick, because Qt merges pending updates and several ticks in a row
    // would count as one paint. 100 ticks make 10 seconds.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            tick(0.1);
            process_events();
        }
    }
};

TEST_F(PaintOnChange, IdleDialPaintsOnlyOnce)
{
    // Without a first paint, an unchanged count would pass for a dial that never paints.
    ASSERT_GT(paints(), 0);
    const int first = paints();
    ticks(100);
    EXPECT_EQ(paints(), first);
}

TEST_F(PaintOnChange, RunningDialPaintsAboutThreeTimesASecond)
{
    // Off the half-second grid, so that no tick lands on a change of the colon.
    clock_.advance(0.05);
    ui_->action_toggle();
    process_events();
    const int before = paints();
    ticks(100);
    const int during = paints() - before;
    RecordProperty("paints_in_10_s", during);
    EXPECT_LE(during, 30);
    // Every second shows.
    EXPECT_GE(during, 10);
    // Painting seldom must not leave the dial stale: the last painted list equals one drawn now.
    EXPECT_EQ(ui_->window()->canvas()->painted(), draw_dial(ui_->dial_state(), ui_->geometry()));
}

TEST_F(PaintOnChange, RepaintedAreaCoversEveryChangedPixel)
{
    const int size = ui_->geometry().size;
    ui_->action_toggle();
    DisplayList before = draw_dial(ui_->dial_state(), ui_->geometry());
    int partial = 0;
    // Colon, seconds, a tick going out, the flash running out.
    for (const double step : {0.5, 0.5, 0.5, 2.0, 0.5, 2.5}) {
        clock_.advance(step);
        const DisplayList after = draw_dial(ui_->dial_state(), ui_->geometry());
        const std::optional<QRect> area = changed_area(before, after);
        // Without an area there is nothing to compare, so such a step is skipped and not counted.
        if (area) {
            ++partial;
            const QRect changed = difference(painted(before, 96, size), painted(after, 96, size));
            EXPECT_TRUE(area->contains(changed)) << "after " << step << " s";
            // Less than a quarter of the square: for a size of 165 the limit is 6806 of 27225
            // pixels. An area of the whole dial would cover every change and prove nothing.
            EXPECT_LT(area->width() * area->height(), size * size / 4) << "after " << step << " s";
        }
        before = after;
    }
    // Keeps the test from passing with the checks above skipped at nearly every step.
    EXPECT_GE(partial, 3);
}

TEST_F(PaintOnChange, HiddenDialPaintsNothingAndCatchesUpWhenShown)
{
    ui_->hide_window();
    process_events();
    const int before = paints();
    // The countdown runs while hidden, so there are changes that a visible dial would paint.
    ui_->action_toggle();
    ticks(100);
    EXPECT_EQ(paints(), before);

    ui_->show_window();
    process_events();
    EXPECT_GT(paints(), before);
    EXPECT_EQ(ui_->window()->canvas()->painted(), draw_dial(ui_->dial_state(), ui_->geometry()));
}

} // namespace
} // namespace pimbrel::test
