// The dial, and the help window while it is open, laid out again at a new
// DPI scale as a start at that scale lays them out.
#include "app/resources.h"
#include "dial/DialCanvas.h"
#include "help/HelpWindow.h"
#include "support/ui_fixture.h"

#include <QApplication>
#include <QImage>

#include <cmath>

namespace pimbrel {
namespace {

class Rescale : public test::UiFixture
{
protected:
    // A place well inside the offscreen screen (800 x 600) at every scale.
    void start_placed() { start(R"({"x": 200, "y": 150, "help_lang": "en"})"); }
    DialWindow& dial() const { return *ui_->window(); }
};

// QRect::center() gives whole pixels; going through QRectF keeps the half, such as 82.5 for a side
// of 165.
QPointF centre_of(const QWidget& window) { return QRectF(window.geometry()).center(); }

TEST_F(Rescale, TheDialTakesTheLayoutAndPicturesOfAFreshOneAtTheNewScale)
{
    start_placed();
    for (const double scale : {1.5, 2.5, 1.25, 1.0}) {
        ui_->rescale(scale);
        const Geometry fresh_geometry(scale);
        DialWindow fresh(fresh_geometry, ui_->app(), clock_, true);
        fresh.canvas()->show_state(ui_->dial_state(), fresh_geometry);
        const QSize side(fresh_geometry.size, fresh_geometry.size);
        EXPECT_EQ(dial().size(), side) << scale;
        EXPECT_EQ(dial().minimumSize(), side) << scale;
        EXPECT_EQ(dial().maximumSize(), side) << scale;
        EXPECT_EQ(dial().canvas()->geometry(), QRect(QPoint(), side)) << scale;
        EXPECT_EQ(dial().dial_region(), fresh.dial_region()) << scale;
        EXPECT_EQ(dial().canvas()->painted(), fresh.canvas()->painted()) << scale;
        EXPECT_EQ(dial().canvas()->grab().toImage(), fresh.canvas()->grab().toImage()) << scale;
    }
}

TEST_F(Rescale, TheDialKeepsItsCentreAndComesBackToItsPlace)
{
    start_placed();
    const QRect placed = dial().geometry();
    const QPointF centre = centre_of(dial());
    for (const double scale : {1.5, 2.5, 1.25}) {
        ui_->rescale(scale);
        EXPECT_LE(std::abs(centre_of(dial()).x() - centre.x()), 0.5) << scale;
        EXPECT_LE(std::abs(centre_of(dial()).y() - centre.y()), 0.5) << scale;
    }
    ui_->rescale(1.0);
    EXPECT_EQ(dial().geometry(), placed);

    // Moved in between, it keeps the centre of its new place.
    ui_->rescale(1.5);
    ui_->move_window(100, 120);
    ui_->rescale(1.0);
    EXPECT_EQ(dial().geometry(), QRect(142, 162, 165, 165));
}

TEST_F(Rescale, TheScaleItHasChangesNothing)
{
    start_placed();
    ui_->rescale(1.5);
    test::process_events();
    const QRect placed = dial().geometry();
    const int paints = dial().canvas()->paint_count();
    ui_->rescale(1.5);
    test::process_events();
    EXPECT_EQ(dial().geometry(), placed);
    EXPECT_EQ(dial().canvas()->paint_count(), paints);
}

TEST_F(Rescale, AnOpenHelpWindowIsTheOneOpenedAtTheNewScale)
{
    start_placed();
    ui_->show_help();
    ui_->rescale(1.25);
    test::process_events();
    HelpWindow& help = *ui_->help_window();
    HelpWindow fresh(ui_->help_lang(), 1.25, resource_path({"assets"}), ui_->window());
    test::process_events();
    // The focus ring shows on the first control of the window that took the
    // focus last, the fresh one: compare the two without it.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    EXPECT_EQ(help.geometry(), fresh.geometry());
    EXPECT_EQ(help.grab().toImage(), fresh.grab().toImage());
    EXPECT_EQ(help.qr_images().size(), fresh.qr_images().size());
    ASSERT_FALSE(help.qr_images().empty());
    EXPECT_EQ(help.qr_images().front().size(), fresh.qr_images().front().size());
}

} // namespace
} // namespace pimbrel
