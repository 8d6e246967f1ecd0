// The icon's picture: the red arc for the fraction left, the white text
// centred by its ink, both still readable at a tray's small sizes, and the
// choice of font.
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

// The pixel in the middle of the ring, `degrees` clockwise from 12 o'clock,
// at any size.
QColor ring_at(const QImage& image, double degrees)
{
    const double unit = image.width() / 64.0;
    const double middle = 24.5 * unit;
    const double centre = 32 * unit;
    const double a = degrees * std::numbers::pi / 180.0;
    const int x = static_cast<int>(std::floor(centre + middle * std::sin(a)));
    const int y = static_cast<int>(std::floor(centre - middle * std::cos(a)));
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

// The runs of columns that hold ink, left to right: one per glyph, where
// the glyphs do not run together.
int ink_runs(const QImage& image)
{
    int runs = 0;
    bool in_run = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height(); ++y)
            ink = ink || image.pixelColor(x, y).green() > 60;
        runs += ink && !in_run ? 1 : 0;
        in_run = ink;
    }
    return runs;
}

class TrayImageTest : public ::testing::Test
{
protected:
    QImage render(const std::string& text, double fraction, int size = 64)
    {
        return icon_.render_image(text, fraction, size);
    }

    TrayIcon icon_;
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

// GNOME's panel and Windows at 100 % draw 16 px, XEmbed trays often 22:
// there the digits must read white, not as grey smears of the 64 px picture.
TEST_F(TrayImageTest, SmallSizesKeepTheDigitsWhiteAndApart)
{
    const std::vector<std::pair<std::string, int>> texts{{"56", 2}, {"99", 2}, {"42", 2}, {"8", 1}, {"!", 1}};
    for (const int size : {16, 22}) {
        for (const auto& [text, glyphs] : texts) {
            const QImage image = render(text, 0.0, size); // no arc: every light pixel is text
            const std::string what = text + " at " + std::to_string(size) + " px";
            // Each row and each column the text touches holds a white pixel:
            // its strokes are white, not spread grey over two pixels.
            std::vector<int> ink_in_row(size), white_in_row(size), ink_in_column(size), white_in_column(size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const bool ink = c.green() > 60;
                    const bool white = c.red() >= 250 && c.green() >= 250 && c.blue() >= 250;
                    ink_in_row[y] += ink ? 1 : 0;
                    ink_in_column[x] += ink ? 1 : 0;
                    white_in_row[y] += white ? 1 : 0;
                    white_in_column[x] += white ? 1 : 0;
                }
            }
            for (int i = 0; i < size; ++i) {
                EXPECT_TRUE(ink_in_row[i] == 0 || white_in_row[i] > 0) << what << ", row " << i;
                EXPECT_TRUE(ink_in_column[i] == 0 || white_in_column[i] > 0) << what << ", column " << i;
            }
            EXPECT_EQ(ink_runs(image), glyphs) << what;
            const QRect ink = ink_bounds(image);
            EXPECT_GE(ink.height(), size * 0.3) << what;
            EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, size / 2.0, 1.0) << what;
            EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, size / 2.0, 1.0) << what;
        }
    }
}

TEST_F(TrayImageTest, SmallSizesShowTheFractionOnTheRing)
{
    constexpr int SAMPLES = 72;
    for (const int size : {16, 22}) {
        for (const double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const QImage image = render("5", fraction, size);
            int red = 0;
            for (int i = 0; i < SAMPLES; ++i) {
                const QColor c = ring_at(image, (i + 0.5) * 360.0 / SAMPLES);
                red += is_red(c) ? 1 : 0;
                EXPECT_TRUE(is_red(c) || is_dark_disc(c)) << size << " px, sample " << i;
            }
            EXPECT_NEAR(static_cast<double>(red) / SAMPLES, fraction, 1.5 / SAMPLES)
                << size << " px, fraction " << fraction;
        }
        // Clockwise from 12 o'clock.
        const QImage quarter = render("5", 0.25, size);
        EXPECT_TRUE(is_red(ring_at(quarter, 45))) << size;
        EXPECT_TRUE(is_dark_disc(ring_at(quarter, 315))) << size;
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
    QString folder() const { return QString::fromStdString(dir_.path().string()); }

private:
    ScratchDir dir_;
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
