// Painting the list, and the area a change of the list can touch.
#include "dial_reading.h"
#include "support/painted_image.h"

#include "dial/paint.h"

#include <QImage>
#include <QPainter>

namespace pimbrel::test {
namespace {

// Turns lists of items into images and compares single pixels, ink bounds and changed rectangles
// with worked values. The painting tests hand a list to the painted helper and read the result
// back, either pixel by pixel through the small helper below or as the box of all ink for text.
// The last test never paints: it compares two lists and checks which rectangle a repaint would
// have to cover, or that no such rectangle can be given.
QString hex(const QImage& image, int x, int y) { return image.pixelColor(x, y).name(QColor::HexArgb); }

TEST(PaintItems, ShapesTakeTheirFillAndOutline)
{
    // Items are painted in list order, so the red polygon and the line must come after the disc or
    // the disc would cover them.
    const QImage image = painted({
        Oval{{10, 10, 90, 90}, "#141414", "#3a3a3a", 4},
        Polygon{{40, 40, 60, 40, 60, 60, 40, 60}, "#d81f26", {}},
        Line{{20, 50, 30, 50}, "#7a2a2a", 2},
    });
    EXPECT_EQ(hex(image, 50, 50), "#ffd81f26");
    EXPECT_EQ(hex(image, 30, 30), "#ff141414");
    // A stroke 4 wide centred on the top edge at y 10 reaches down to y 12, so row 11 still shows
    // it.
    EXPECT_EQ(hex(image, 50, 11), "#ff3a3a3a");
    EXPECT_EQ(hex(image, 25, 49), "#ff7a2a2a");
    // The line is 2 wide around y 50 and covers rows 49 and 50, so row 52 is disc again.
    EXPECT_EQ(hex(image, 25, 52), "#ff141414");
    EXPECT_EQ(hex(image, 3, 3), "#00000000");
}

TEST(PaintItems, ArcIsAStrokeWithoutChordOrFill)
{
    // The sweep runs from -55 to +55 degrees around 3 o'clock. With radius 40 its ends lie at x 50
    // + 40 cos 55 = 72.9, which is where a chord would cross the pixel read at 72.
    const QImage image = painted({Arc{{10, 10, 90, 90}, -55, 110, "#8a8a8a", 3}});
    EXPECT_EQ(hex(image, 89, 50), "#ff8a8a8a"); // on the arc at 3 o'clock
    EXPECT_EQ(hex(image, 50, 50), "#00000000"); // no pie
    EXPECT_EQ(hex(image, 72, 50), "#00000000"); // no chord between its ends
    EXPECT_EQ(hex(image, 10, 50), "#00000000"); // only 110 degrees of the circle
    EXPECT_EQ(hex(image, 50, 10), "#00000000");
}

TEST(PaintItems, TextIsCentredOrHangsFromItsTopEdge)
{
    const Font font{"Arial", 20, true};
    const QRect centred = ink_box(painted({Text{50, 50, "HIDE", "#ffffff", font}}));
    ASSERT_FALSE(centred.isEmpty());
    // QRect's right and bottom name the last pixel inside, so 1 is added to get the true middle.
    EXPECT_NEAR((centred.left() + centred.right() + 1) / 2.0, 50, 1.5);
    EXPECT_NEAR((centred.top() + centred.bottom() + 1) / 2.0, 50, 1.5);

    const QRect hanging = ink_box(painted({Text{50, 20, "M", "#ffffff", font, Text::Anchor::North}}));
    ASSERT_FALSE(hanging.isEmpty());
    EXPECT_NEAR((hanging.left() + hanging.right() + 1) / 2.0, 50, 1.5);
    EXPECT_GE(hanging.top(), 20);
    EXPECT_LT(hanging.top(), 20 + hanging.height() / 2);
}

TEST(PaintItems, TextTakesItsPixelSizeOrItsPointsAtTheScreenDpi)
{
    // 14 points at 96 dpi, or 18.7 px at any dpi: capitals about 13.6 px tall.
    const DisplayList by_pixels{Text{50, 50, "HELP", "#ffffff", Font{"Arial", 14, true, 14 * 96.0 / 72}}};
    const QRect at_96 = ink_box(painted(by_pixels, 96));
    EXPECT_NEAR(at_96.height(), 13.6, 1.5);
    // The pixel size wins over the 14 points, so a change of dpi must not move a single edge.
    EXPECT_EQ(ink_box(painted(by_pixels, 240)), at_96);

    // Without a pixel size the dpi counts: 7 points at 192 dpi are 7 * 192 / 72 = 18.7 px, the
    // same as above.
    const DisplayList by_points{Text{50, 50, "HELP", "#ffffff", Font{"Arial", 7, true}}};
    EXPECT_EQ(ink_box(painted(by_points, 192)).height(), at_96.height());
}

TEST(ChangedArea, CoversChangedAndExtraItemsAndIsUnknownWhenATextChanged)
{
    const Oval dot{{10, 10, 14, 14}, "#f2f2f2", {}};
    const Oval far_dot{{60, 60, 64, 64}, "#f2f2f2", {}};
    const Text hint{82.5, 134.5, "RUNNING", "#6a6a6a", Font{"Arial", 6, true}};
    Text flash = hint;
    flash.text = "PAUSE";
    // An empty optional means the area is unknown. It is a different answer from the empty
    // rectangle at the end, which says that nothing changed.
    EXPECT_FALSE(changed_area({dot, hint}, {dot, flash}));
    EXPECT_FALSE(changed_area({dot}, {dot, hint}));

    Oval dark = dot;
    dark.fill = "#242424";
    const std::optional<QRect> area = changed_area({dot, hint}, {dark, hint});
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->contains(QRect(10, 10, 4, 4)));
    // The dot is 4 wide, so a few pixels of margin pass but an area that takes in the hint does
    // not.
    EXPECT_LT(area->width(), 10);

    // An item gone or added, as a tick going out: only where it lay.
    for (const auto& [before, after] : {std::pair{DisplayList{dot, far_dot}, DisplayList{dot}},
                                        std::pair{DisplayList{dot}, DisplayList{dot, far_dot}}}) {
        const std::optional<QRect> extra = changed_area(before, after);
        ASSERT_TRUE(extra);
        EXPECT_TRUE(extra->contains(QRect(60, 60, 4, 4)));
        EXPECT_FALSE(extra->intersects(QRect(10, 10, 4, 4)));
    }
    EXPECT_EQ(changed_area({dot, hint}, {dot, hint}), QRect());
}

} // namespace
} // namespace pimbrel::test
