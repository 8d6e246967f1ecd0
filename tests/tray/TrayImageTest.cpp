// The icon's picture: the red arc for the fraction left, the white text
// centred by its ink, and the choice of font.
#include "support/test_files.h"
#include "tray/TrayIcon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFontInfo>
#include <QImage>

#include <cmath>
#include <numbers>
#include <vector>

namespace pimbrel::test {
namespace {

bool is_red(const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; }
bool is_dark_disc(const QColor& c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40 && c.alpha() == 255; }

// The pixel in the middle of the ring, `degrees` clockwise from 12 o'clock.
QColor ring_at(const QImage& image, double degrees)
{
    constexpr double RING_MIDDLE = 24.5;
    const double a = degrees * std::numbers::pi / 180.0;
    const int x = static_cast<int>(std::floor(32 + RING_MIDDLE * std::sin(a)));
    const int y = static_cast<int>(std::floor(32 - RING_MIDDLE * std::cos(a)));
    return image.pixelColor(x, y);
}

int count_red(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += is_red(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// The bounds of the white ink as (left, top, right, bottom), ends inside.
QRect ink_bounds(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).green() > 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

class TrayImageTest : public ::testing::Test
{
protected:
    QImage render(const std::string& text, double fraction) { return icon.render_image(text, fraction); }

    TrayIcon icon;
};

TEST_F(TrayImageTest, IsA64PixelDiscOnATransparentGround)
{
    const QImage image = render("5", 1.0);
    ASSERT_EQ(image.size(), QSize(64, 64));
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
    // The disc's rim, outside the arc's box.
    EXPECT_TRUE(is_dark_disc(image.pixelColor(32, 1)));
    EXPECT_TRUE(is_dark_disc(image.pixelColor(62, 32)));
}

TEST_F(TrayImageTest, AlmostWholeFractionsDrawTheWholeRing)
{
    for (const double fraction : {1.0, 0.9995}) {
        const QImage image = render("5", fraction);
        for (int deg = 0; deg < 360; deg += 3)
            EXPECT_TRUE(is_red(ring_at(image, deg))) << "fraction " << fraction << " at " << deg << " degrees";
    }
}

TEST_F(TrayImageTest, HalfFractionDrawsTheRightHalfFromTwelveOClock)
{
    const QImage image = render("3", 0.5);
    for (int deg = 4; deg <= 176; deg += 4)
        EXPECT_TRUE(is_red(ring_at(image, deg))) << deg;
    for (int deg = 184; deg <= 356; deg += 4)
        EXPECT_TRUE(is_dark_disc(ring_at(image, deg))) << deg;
    // A ring, not a pie: the inner disc covers the middle.
    EXPECT_TRUE(is_dark_disc(image.pixelColor(40, 20)));
}

TEST_F(TrayImageTest, QuarterFractionStopsAtThreeOClock)
{
    const QImage image = render("1", 0.25);
    EXPECT_TRUE(is_red(ring_at(image, 80)));
    EXPECT_TRUE(is_dark_disc(ring_at(image, 100)));
    EXPECT_TRUE(is_dark_disc(ring_at(image, 350)));
}

TEST_F(TrayImageTest, NothingLeftDrawsNoRed)
{
    EXPECT_EQ(count_red(render("0", 0.0)), 0);
    EXPECT_EQ(count_red(render("0", -0.1)), 0);
}

TEST_F(TrayImageTest, TextIsCentredByItsInk)
{
    // With the least ink height each text has at 30 px.
    const std::vector<std::pair<std::string, int>> texts{{"5", 18}, {"1", 18}, {"42", 18}, {"99", 18},
                                                         {"!", 18}, {"7", 18}, {"--", 2}};
    for (const auto& [text, min_height] : texts) {
        const QRect ink = ink_bounds(render(text, 1.0));
        ASSERT_FALSE(ink.isNull()) << text;
        // Pixel indices, ends inside: the middle of the image is 32.
        EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 32.0, 1.0) << text;
        EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, 32.0, 1.0) << text;
        EXPECT_GE(ink.height(), min_height) << text;
    }
}

// A folder of font files under the preferred names, copied from fonts the
// system has, to see which one wins.
class FontFolder
{
public:
    void add(const QString& name, const QString& system_font)
    {
        ASSERT_TRUE(QFile::copy(system_font, folder() + "/" + name)) << system_font.toStdString();
    }
    QString folder() const { return QString::fromStdString(dir.path().string()); }

private:
    ScratchDir dir;
};

const QString SERIF_BOLD = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf");
const QString MONO = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
const QString SANS_BOLD = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

TEST(TrayFont, PrefersArialBoldThenSegoeSemiboldThenArial)
{
    struct Case
    {
        std::vector<std::pair<QString, QString>> files;
        QString family;
    };
    const std::vector<Case> cases{
        {{{"arial.ttf", MONO}, {"seguisb.ttf", SERIF_BOLD}, {"arialbd.ttf", SANS_BOLD}}, "DejaVu Sans"},
        {{{"arial.ttf", MONO}, {"seguisb.ttf", SERIF_BOLD}}, "Liberation Serif"},
        {{{"ARIAL.TTF", MONO}}, "DejaVu Sans Mono"},
    };
    for (const Case& c : cases) {
        FontFolder fonts;
        for (const auto& [name, source] : c.files)
            fonts.add(name, source);
        const QFont font = TrayIcon::load_font(30, {fonts.folder()});
        EXPECT_EQ(font.family(), c.family) << c.files.front().first.toStdString();
        EXPECT_EQ(font.pixelSize(), 30);
    }
}

TEST(TrayFont, TakesTheWeightOfTheFileFound)
{
    FontFolder fonts;
    fonts.add("seguisb.ttf", SERIF_BOLD);
    EXPECT_TRUE(QFontInfo(TrayIcon::load_font(30, {fonts.folder()})).bold());
    FontFolder regular;
    regular.add("arial.ttf", MONO);
    EXPECT_FALSE(QFontInfo(TrayIcon::load_font(30, {regular.folder()})).bold());
}

TEST(TrayFont, FallsBackToArialBold)
{
    FontFolder other;
    other.add("unrelated.ttf", SERIF_BOLD);
    const QFont font = TrayIcon::load_font(30, {other.folder()});
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_TRUE(font.bold());
}

} // namespace
} // namespace pimbrel::test
