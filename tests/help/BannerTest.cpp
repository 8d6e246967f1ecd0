// The support banner: its QR codes, store buttons, links and text wrapping.
#include "help_fixture.h"
#include "url_catcher.h"

#include "app/resources.h"
#include "help/WrapLabel.h"
#include "help/links.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace pimbrel::test {
namespace {

// The texts of every QR code zbarimg finds in the image file, sorted.
QStringList decode_qr(const QString& png)
{
    // A missing decoder fails the test instead of skipping it, so a machine without zbarimg cannot
    // pass unnoticed.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) {
        ADD_FAILURE() << "zbarimg not found (zbar-tools)";
        return {};
    }
    QProcess p;
    // With --raw each code is printed as its bare text, without the symbology prefix, so a line
    // can be compared directly with an address.
    p.start(zbarimg, {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    p.waitForFinished(20000);
    QStringList found = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order in which zbarimg reports codes is not the order on the page. Sorting makes the
    // result comparable with a fixed list.
    found.sort();
    return found;
}

// Brisomi comes first because this list is compared with decode_qr's sorted result; the banner
// itself shows Quendle first.
QStringList store_urls() { return {QString::fromUtf8(BRISOMI_STORE_URL), QString::fromUtf8(QUENDLE_STORE_URL)}; }

TEST(HelpAssets, QrFilesEncodeTheStoreAddresses)
{
    for (const PromotedApp& app : HELP_TEXT.at("en").support.apps) {
        const QString file = QString::fromStdString(resource_path({"assets", app.qr_file}));
        EXPECT_EQ(QImage(file).size(), QSize(39, 39)) << app.qr_file;
        EXPECT_EQ(decode_qr(file), QStringList{to_qstring(app.url)}) << app.qr_file;
    }
}

using HelpBanner = HelpFixture;

TEST_F(HelpBanner, QrCodesOnScreenAreScannable)
{
    // The whole window is grabbed, so both codes have to be readable in one picture at the size
    // and on the background the user sees.
    HelpWindow& w = open("ko");
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("help.png"));
    ASSERT_TRUE(w.grab().save(shot));
    EXPECT_EQ(decode_qr(shot), store_urls());
    EXPECT_EQ(w.qr_images().size(), 2u);
}

TEST_F(HelpBanner, QrImagesKeepWholePixelsPerModule)
{
    HelpWindow& w = open();
    const struct
    {
        int requested;
        // The edge is the file's 39 pixels times a whole factor, the nearest to the request but at
        // least 2. 150 / 39 is 3.85, so the factor is 4 and the edge 156; 210 / 39 is 5.38, so 5
        // and 195; 40 would round to 1 but is raised to 2, giving 78.
        int edge;
    } cases[] = {{120, 117}, {150, 156}, {180, 195}, {210, 195}, {240, 234}, {270, 273}, {300, 312}, {40, 78}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        const std::optional<QPixmap> photo = w.qr_photo("qr-quendle.png", c.requested);
        ASSERT_TRUE(photo.has_value());
        const QImage image = photo->toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), QSize(c.edge, c.edge));
        // Sharp: nothing but the code's own black and white.
        bool two_tone = true;
        // The mask drops the alpha byte. Of the values left, only 0x000000 and 0xffffff give 0
        // modulo 0xffffff, so a single grey pixel from smooth scaling clears the flag.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                two_tone = two_tone && (image.pixel(x, y) & 0xffffff) % 0xffffff == 0;
        EXPECT_TRUE(two_tone);
        const QString file = dir.filePath(QStringLiteral("qr%1.png").arg(c.requested));
        ASSERT_TRUE(image.save(file));
        EXPECT_EQ(decode_qr(file), QStringList{QString::fromUtf8(QUENDLE_STORE_URL)});
    }
    // Each successful qr_photo call adds an image to the two of the banner itself.
    EXPECT_EQ(w.qr_images().size(), 2u + std::size(cases));
    EXPECT_FALSE(w.qr_photo("no-such-file.png", 120).has_value());
}

TEST_F(HelpBanner, TextWrapsBetweenTwoQrEdges)
{
    HelpWindow& w = open("en");
    const ScaleCase& c = scale();
    EXPECT_EQ(w.qr_display_px(), c.qr_edge);
    const int body = find(QStringLiteral("body"))->width();
    // The text gets what the body leaves beside the codes, but no less than 150 scaled pixels.
    EXPECT_EQ(w.first_wrap_width(), std::max(screen_px(150), body - c.banner_extra));
    // Laid out, each text wraps at the width it was given; the two long
    // ones take more than a line.
    for (const char* name : {"intro", "share", "note"}) {
        const auto* label = find<WrapLabel>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->wrap_width(), std::max(screen_px(150), label->width())) << name;
        // Comparing with a std::string compares the characters; two plain C strings would compare
        // their addresses. The note is exempt because it may fit on one line.
        if (name != std::string("note")) {
            EXPECT_GT(label->height(), label->fontMetrics().height()) << name << " is not wrapped";
        }
    }
}

TEST(HelpWrapLabel, WrapsNoNarrowerThanItsFloor)
{
    const QString text = QStringLiteral("If this tool helped you, please install these two apps on your phone.");
    // 400 is the width to wrap at before any layout, 150 the floor below which the wrap width does
    // not go.
    WrapLabel label(text, 400, 150, nullptr);
    // Qt holds back a hidden widget's resize event until it is shown, so the label is shown before
    // the resizes below.
    label.show();
    // One line as text layout measures it, which may round a font's
    // fractional height up: the default font differs with the locale that
    // earlier tests in the process ran under.
    const int line = label.fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::TextWordWrap, "If").height();
    EXPECT_LE(label.sizeHint().width(), 400);
    // 100 lies under the floor, so the text still wraps at 150 and becomes more than two lines
    // high. At 1000 it fits on one line again.
    label.resize(100, 50);
    EXPECT_EQ(label.wrap_width(), 150);
    EXPECT_LE(label.sizeHint().width(), 150);
    const int narrow_height = label.sizeHint().height();
    label.resize(1000, 50);
    EXPECT_EQ(label.wrap_width(), 1000);
    EXPECT_EQ(label.sizeHint().height(), line);
    EXPECT_GT(narrow_height, 2 * line);
    // The minimum width is that of the text wrapped at the floor, so a layout can shrink the label
    // that far whatever its present width.
    EXPECT_EQ(label.minimumSizeHint().width(), WrapLabel(text, 150, 150, nullptr).sizeHint().width());
}

TEST_F(HelpBanner, ClicksOpenTheRightAddresses)
{
    open();
    UrlCatcher browser;
    for (int i = 0; i < 2; ++i) {
        const QWidget* app = find(QStringLiteral("app%1").arg(i));
        const QString url = i == 0 ? QString::fromUtf8(QUENDLE_STORE_URL) : QString::fromUtf8(BRISOMI_STORE_URL);
        // The parts are looked up inside their app, since both apps use the same object names. The
        // store name lies within the button, so the exact one-address list also shows that a click
        // there does not open the page twice.
        for (const char* part : {"qr", "store_button", "store_name", "store_label"}) {
            QWidget* target = find(QString::fromUtf8(part), app);
            ASSERT_NE(target, nullptr) << part;
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_EQ(browser.take(), QStringList{url}) << part;
            // take() must have emptied the catcher after the left click, or this check would see
            // the earlier address.
            QTest::mouseClick(target, Qt::RightButton, {}, QPoint(2, 2));
            EXPECT_TRUE(browser.take().isEmpty()) << part;
        }
    }
    QTest::mouseClick(find(QStringLiteral("site_link")), Qt::LeftButton);
    EXPECT_EQ(browser.take(), QStringList{QString::fromUtf8(APP_URL)});
}

TEST_F(HelpBanner, HoverLightsTheWholeButtonAndTheLink)
{
    HelpWindow& w = open();
    QWidget* button = find(QStringLiteral("store_button"), find(QStringLiteral("app1")));
    QWidget* name = find(QStringLiteral("store_name"), button);
    QWidget* link = find(QStringLiteral("site_link"));
    const auto bg = [](const QWidget* x) { return x->palette().color(QPalette::Window).name(); };
    const auto fg = [](const QWidget* x) { return x->palette().color(QPalette::WindowText).name(); };
    // Targets are given in their own coordinates and mapped to the window, which receives the
    // moves.
    const auto move_to = [&](QWidget* target, QPoint at) { QTest::mouseMove(&w, target->mapTo(&w, at)); };

    // Starting off the button gives a known unlit state, wherever the pointer was before.
    move_to(w.content(), QPoint(1, 1));
    EXPECT_EQ(bg(button), HelpWindow::STORE_BG);
    move_to(button, QPoint(2, 2)); // the button's own inset
    EXPECT_EQ(bg(button), HelpWindow::STORE_BG_HOVER);
    // The name is a child of the button, so going into it and back out must not drop the
    // highlight.
    move_to(name, name->rect().center());
    EXPECT_EQ(bg(button), HelpWindow::STORE_BG_HOVER);
    move_to(button, QPoint(2, 2));
    EXPECT_EQ(bg(button), HelpWindow::STORE_BG_HOVER);
    move_to(w.content(), QPoint(1, 1));
    EXPECT_EQ(bg(button), HelpWindow::STORE_BG);

    EXPECT_EQ(fg(link), HelpWindow::FG_LINK);
    move_to(link, link->rect().center());
    EXPECT_EQ(fg(link), HelpWindow::FG_LINK_HOVER);
    move_to(w.content(), QPoint(1, 1));
    EXPECT_EQ(fg(link), HelpWindow::FG_LINK);
}

} // namespace
} // namespace pimbrel::test
