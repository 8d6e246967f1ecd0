// The help window on its own: built from a language and a scale beside a
// dial window, it reports a language switch and every way of closing it.
#include "help/HelpWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace pimbrel {
namespace {

class HelpSignals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dial_.setFixedSize(165, 165);
        dial_.move(1700, 800);
        dial_.show();
        window_ = new HelpWindow("ko", 1.0, (QCoreApplication::applicationDirPath() + "/assets").toStdString(), &dial_);
    }

    QPushButton* button(const char* name) const { return window_->content()->findChild<QPushButton*>(name); }

    QWidget dial_;
    HelpWindow* window_ = nullptr; // owned by the dial
};

TEST_F(HelpSignals, LanguageButtonSwitchesAndReportsTheNewLanguage)
{
    QSignalSpy spy(window_, &HelpWindow::languageChanged);
    QTest::mouseClick(button("lang_button"), Qt::LeftButton);
    EXPECT_EQ(window_->lang(), "en");
    QTest::mouseClick(button("lang_button"), Qt::LeftButton);
    EXPECT_EQ(window_->lang(), "ko");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "en");
    EXPECT_EQ(spy.at(1).at(0).toString(), "ko");
}

TEST_F(HelpSignals, EveryWayOfClosingOnlyAsks)
{
    const std::vector<std::function<void()>> closers{
        [this] { QTest::mouseClick(button("close_button"), Qt::LeftButton); },
        [this] { window_->close(); },
        [this] { QTest::keyClick(window_, Qt::Key_Escape); },
    };
    QSignalSpy spy(window_, &HelpWindow::closeRequested);
    for (const auto& close : closers)
        close();
    EXPECT_EQ(spy.count(), 3);
    // The owner decides: the window itself stays open.
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(HelpSignals, OpensBesideTheDialWindowItWasGiven)
{
    // No room on the right of a dial at the screen's right edge: on its left.
    EXPECT_LT(window_->x() + window_->width(), dial_.x());
    EXPECT_EQ(window_->parentWidget(), &dial_);
}

} // namespace
} // namespace pimbrel
