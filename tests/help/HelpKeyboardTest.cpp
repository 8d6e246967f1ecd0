// The help window from the keyboard: it opens on its first control, Tab and
// Shift+Tab reach its controls in reading order and never the window itself,
// Enter and Space press the focused one, the focus shows, and Esc still
// closes.
#include "help/HelpWindow.h"
#include "url_catcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace pimbrel {
namespace {

// Each app's QR code goes where its store button goes, so only the button is a stop.
const QStringList READING_ORDER{"lang_button", "store_button", "store_button", "site_link", "close_button"};

class HelpKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dial_.setFixedSize(165, 165);
        dial_.move(1700, 800);
        dial_.show();
        window_ = new HelpWindow("en", 1.0, (QCoreApplication::applicationDirPath() + "/assets").toStdString(), &dial_);
        QApplication::setActiveWindow(window_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    }

    // Tab (or Shift+Tab) once; the name of the control that then has the focus.
    QString tab(bool back = false) const
    {
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        const QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused->objectName() : QString();
    }

    // Tabs to the `n`th control of the reading order, from the window.
    QWidget* focus_control(int n) const
    {
        window_->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i <= n; ++i)
            tab();
        return QApplication::focusWidget();
    }

    QWidget dial_;
    HelpWindow* window_ = nullptr; // owned by the dial
};

TEST_F(HelpKeyboard, TabAndShiftTabFollowTheReadingOrderFromTheFirstControl)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), READING_ORDER.front());

    // Round and round, with no stop on the window between the last and the first.
    QStringList forward;
    for (qsizetype i = 0; i < READING_ORDER.size(); ++i)
        forward << tab();
    EXPECT_EQ(forward, READING_ORDER.mid(1) << READING_ORDER.front());

    QStringList back;
    for (qsizetype i = 0; i < READING_ORDER.size(); ++i)
        back.prepend(tab(true));
    EXPECT_EQ(back, READING_ORDER);
}

TEST_F(HelpKeyboard, EnterAndSpacePressTheFocusedControl)
{
    test::UrlCatcher urls;
    const struct
    {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Return, "Return"}, {Qt::Key_Enter, "keypad Enter"}, {Qt::Key_Space, "Space"}};
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        // A link opens its address.
        QTest::keyClick(focus_control(READING_ORDER.indexOf("site_link")), key);
        EXPECT_EQ(urls.take(), QStringList{"https://pimbrel.app"});
        QTest::keyClick(focus_control(READING_ORDER.indexOf("store_button")), key);
        const QStringList opened = urls.take();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.front().startsWith("https://play.google.com/")) << opened.front().toStdString();

        // Close asks to close; the language button switches and keeps the focus.
        QSignalSpy closing(window_, &HelpWindow::closeRequested);
        QTest::keyClick(focus_control(READING_ORDER.indexOf("close_button")), key);
        EXPECT_EQ(closing.count(), 1);
        const std::string before = window_->lang();
        QTest::keyClick(focus_control(READING_ORDER.indexOf("lang_button")), key);
        EXPECT_NE(window_->lang(), before);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "lang_button");
    }
}

TEST_F(HelpKeyboard, TheFocusShowsAndGoesWithIt)
{
    for (const QString& name : {QString("lang_button"), QString("store_button"), QString("site_link")}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* control = focus_control(READING_ORDER.indexOf(name));
        ASSERT_EQ(control->objectName(), name);
        const QImage focused = control->grab().toImage();
        window_->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = control->grab().toImage();
        EXPECT_NE(focused, unfocused);
        // The ring lies on the edge, clear of what the control shows.
        const QPoint middle = unfocused.rect().center();
        EXPECT_EQ(focused.pixel(middle), unfocused.pixel(middle));
        EXPECT_NE(focused.pixel(0, middle.y()), unfocused.pixel(0, middle.y()));
    }
}

TEST_F(HelpKeyboard, EscClosesFromAnyControl)
{
    QSignalSpy closing(window_, &HelpWindow::closeRequested);
    for (qsizetype i = 0; i < READING_ORDER.size(); ++i)
        QTest::keyClick(focus_control(static_cast<int>(i)), Qt::Key_Escape);
    EXPECT_EQ(closing.count(), READING_ORDER.size());
}

TEST_F(HelpKeyboard, AClickLeavesTheFocusWhereItWas)
{
    window_->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(window_->content()->findChild<QPushButton*>("close_button"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window_);
}

} // namespace
} // namespace pimbrel
