#pragma once

// A controller with its help window open, and the measurements the window
// should have at the screen's DPI scale.
#include "app/PimbrelUI.h"
#include "dial/DialWindow.h"
#include "help/HelpWindow.h"
#include "support/ui_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

namespace pimbrel::test {

// Whole pixels at one DPI scale, worked out by hand from screen units.
struct ScaleCase
{
    double scale;
    int heading_px;   // font 18
    int outer_x;      // inset 18 × 14
    int outer_y;
    int key_column;   // at least 118
    int qr_edge;      // whole pixels per module × 39
    int banner_extra; // card insets + two QR edges + the text column's gaps
};

inline const std::vector<ScaleCase> SCALES{
    {1.0, 18, 18, 14, 118, 117, 28 + 234 + 36},
    {1.25, 22, 22, 17, 147, 156, 34 + 312 + 44},
};

class HelpFixture : public UiFixture
{
protected:
    static constexpr int FOCUS_WAIT_MS = 5000;
    // Past the dial's start-up focus (120 ms) with room for a late timer.
    static constexpr int DIAL_FOCUS_MS = 200;

    // Starts the controller with `lang` saved and opens help.
    HelpWindow& open(const std::string& lang = "en")
    {
        start(R"({"help_lang": ")" + lang + R"("})");
        wait_for_dial_focus();
        ui->show_help();
        process_events();
        return win();
    }

    // The dial takes the focus a moment after it starts; on a slow machine
    // that could land after help opened and take the focus from it.
    // The platform may activate it on showing, before that moment has come:
    // the moment itself is waited for too.
    void wait_for_dial_focus() const
    {
        QElapsedTimer waited;
        waited.start();
        const auto settled = [&] { return ui->window()->isActiveWindow() && waited.elapsed() >= DIAL_FOCUS_MS; };
        while (!settled() && waited.elapsed() < FOCUS_WAIT_MS)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ASSERT_TRUE(ui->window()->isActiveWindow());
    }

    HelpWindow& win() const { return *ui->help_window(); }

    template <typename T = QWidget>
    T* find(const QString& name, const QWidget* in = nullptr) const
    {
        return (in != nullptr ? in : win().content())->findChild<T*>(name);
    }

    template <typename T = QWidget>
    QList<T*> find_all(const QString& name, const QWidget* in = nullptr) const
    {
        return (in != nullptr ? in : win().content())->findChildren<T*>(name);
    }

    QString text(const QString& name, const QWidget* in = nullptr) const
    {
        const QLabel* label = find<QLabel>(name, in);
        return label != nullptr ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

    int len(double n) const { return static_cast<int>(ui->geometry().dpi_px(n)); }

    // The expected pixels for this screen's scale.
    const ScaleCase& scale() const
    {
        for (const ScaleCase& c : SCALES)
            if (c.scale == ui->geometry().dpi)
                return c;
        ADD_FAILURE() << "no expectations for DPI scale " << ui->geometry().dpi;
        return SCALES.front();
    }

    // A rectangle of `w` in the window's coordinates.
    QRect in_window(const QWidget* w) const { return QRect(w->mapTo(&win(), QPoint(0, 0)), w->size()); }
};

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace pimbrel::test
