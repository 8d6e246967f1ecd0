#pragma once

// A controller with its help window open, and the measurements the window
// should have at the screen's DPI scale.
#include "support/test_ui.h"
#include "help/HelpWindow.h"
#include "help/to_qstring.h"
#include "support/ui_fixture.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace pimbrel::test {

// Whole pixels at one DPI scale, worked out by hand from screen units.
struct ScaleCase
{
    double scale;
    int heading_px; // font 18
    int outer_x;    // inset 18 × 14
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
    // Starts the controller with `lang` saved and opens help.
    HelpWindow& open(const std::string& lang = "en")
    {
        start(R"({"help_lang": ")" + lang + R"("})");
        // Once the dial has asked for the focus, it cannot take it back from
        // the help window.
        wait_for_dial_focus_request();
        ui_->show_help();
        process_events();
        return win();
    }

    HelpWindow& win() const { return *ui_->help_window(); }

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

    int screen_px(double n) const { return static_cast<int>(ui_->geometry().dpi_px(n)); }

    // The expected pixels for this screen's scale.
    const ScaleCase& scale() const
    {
        for (const ScaleCase& c : SCALES)
            if (c.scale == ui_->geometry().dpi_scale)
                return c;
        ADD_FAILURE() << "no expectations for DPI scale " << ui_->geometry().dpi_scale;
        return SCALES.front();
    }

    // A rectangle of `w` in the window's coordinates.
    QRect in_window(const QWidget* w) const { return QRect(w->mapTo(&win(), QPoint(0, 0)), w->size()); }
};

} // namespace pimbrel::test
