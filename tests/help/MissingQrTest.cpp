// The help window when its QR images cannot be shown: here one file is not
// an image and the other is missing.
#include "help/HelpWindow.h"
#include "support/ui_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace pimbrel::test {
namespace {

class HelpWithoutQr : public UiFixture
{
protected:
    HelpWindow& win() const { return *ui_->help_window(); }
    QWidget* find(const QString& name, const QWidget* in = nullptr) const
    {
        return (in != nullptr ? in : win().content())->findChild<QWidget*>(name);
    }
    int screen_px(double n) const { return static_cast<int>(ui_->geometry().dpi_px(n)); }

    // Both app columns hold only their store button, at the two ends, and
    // the texts still leave room for two QR codes.
    void expect_banner_without_images()
    {
        EXPECT_TRUE(win().qr_images().empty());
        EXPECT_EQ(win().content()->findChildren<QLabel*>(QStringLiteral("qr")).size(), 0);
        const QWidget* support = find(QStringLiteral("support"));
        for (int i = 0; i < 2; ++i) {
            const QWidget* app = find(QStringLiteral("app%1").arg(i));
            ASSERT_NE(app, nullptr);
            const QWidget* button = find(QStringLiteral("store_button"), app);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->y(), 0);
            const int edge = i == 0 ? app->x() : support->width() - app->geometry().right() - 1;
            EXPECT_EQ(edge, screen_px(14)) << "app " << i;
        }
        const int qr_edge = win().qr_display_px();
        EXPECT_EQ(qr_edge, 117);
        const int body = find(QStringLiteral("body"))->width();
        EXPECT_EQ(win().first_wrap_width(),
                  std::max(screen_px(150), body - 2 * screen_px(14) - 2 * qr_edge - 2 * screen_px(18)));
    }
};

TEST_F(HelpWithoutQr, BannerKeepsItsStoreButtons)
{
    start(R"({"help_lang": "ko"})");
    ui_->show_help();
    process_events();
    ASSERT_TRUE(ui_->help_open());
    expect_banner_without_images();
}

TEST_F(HelpWithoutQr, SwitchingLanguageRebuildsWithoutImages)
{
    start(R"({"help_lang": "ko"})");
    ui_->show_help();
    QTest::mouseClick(win().content()->findChild<QPushButton*>(QStringLiteral("lang_button")), Qt::LeftButton);
    process_events();
    EXPECT_EQ(win().lang(), "en");
    expect_banner_without_images();
}

} // namespace
} // namespace pimbrel::test
