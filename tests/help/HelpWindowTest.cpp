// The help window as it opens, its layout at the screen's DPI scale, and
// the ways it closes.
#include "help_fixture.h"

#include "core/app_info.h"
#include "dial/DialWindow.h"
#include "help/links.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include <functional>

namespace pimbrel::test {
namespace {

// Opens the help window through a controller and compares what it shows with the wording table and
// with pixel sizes at the screen's scale. The fixture's open() saves a language, starts the
// controller, shows help and returns the window; the tests then look up widgets by object name
// inside its content. Text tests run once per language, while the layout and closing tests share
// the plain fixture. Closing has two stages that the tests keep apart: the controller lets go of
// the window at once, and the object is freed when events are next processed.
class HelpWindowTexts : public HelpFixture, public testing::WithParamInterface<std::string>
{};

// Sections and rows are matched to the table by position, so a text in the wrong place fails just
// as a missing one does.
TEST_P(HelpWindowTexts, ShowsEveryTextOfItsLanguage)
{
    const std::string lang = GetParam();
    HelpWindow& w = open(lang);
    const LangTable& t = HELP_TEXT.at(lang);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pimbrel \u2014 ") + to_qstring(t.window));
    EXPECT_EQ(text(QStringLiteral("heading")), to_qstring(t.title));
    EXPECT_EQ(text(QStringLiteral("subtitle")), to_qstring(t.subtitle));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("lang_button"))->text(), to_qstring(t.toggle));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const HelpSection& s = t.sections[i];
        const QWidget* section = find(QStringLiteral("section%1").arg(i));
        // Stops here on a missing section: find() takes a null parent to mean the whole content,
        // so the lookups below would pick up labels of other sections.
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(text(QStringLiteral("section_title"), section), to_qstring(s.title));
        const QLabel* note = find<QLabel>(QStringLiteral("section_note"), section);
        // A section whose note is empty may leave the label out: a missing label counts as an
        // empty string, which equals the empty note in the table.
        EXPECT_EQ(note != nullptr ? note->text() : QString(), to_qstring(s.note));
        // Whole lists are compared, so an extra, missing or swapped row fails, and the failure
        // prints both lists.
        QStringList keys, descs, want_keys, want_descs;
        for (const QLabel* l : find_all<QLabel>(QStringLiteral("key"), section))
            keys << l->text();
        for (const QLabel* l : find_all<QLabel>(QStringLiteral("desc"), section))
            descs << l->text();
        for (const HelpRow& r : s.rows) {
            want_keys << to_qstring(r.key);
            want_descs << to_qstring(r.desc);
        }
        EXPECT_EQ(keys, want_keys);
        EXPECT_EQ(descs, want_descs);
    }
    EXPECT_EQ(text(QStringLiteral("support_title")), to_qstring(t.support.title));
    EXPECT_EQ(text(QStringLiteral("intro")), to_qstring(t.support.intro));
    EXPECT_EQ(text(QStringLiteral("share")), to_qstring(t.support.share));
    EXPECT_EQ(text(QStringLiteral("note")), to_qstring(t.support.note));
    for (int i = 0; i < 2; ++i) {
        const QWidget* app = find(QStringLiteral("app%1").arg(i));
        ASSERT_NE(app, nullptr);
        // The app names and the store label are the same in both languages, so they are written
        // out here and not taken from the table.
        EXPECT_EQ(text(QStringLiteral("store_name"), app), i == 0 ? "Quendle" : "Brisomi");
        EXPECT_EQ(text(QStringLiteral("store_label"), app), QStringLiteral("\u25b6  Google Play"));
    }
    EXPECT_EQ(text(QStringLiteral("site_link")), QString::fromUtf8(APP_URL));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("close_button"))->text(), to_qstring(t.close));
    EXPECT_EQ(text(QStringLiteral("notice")),
              QString::fromUtf8(APP_COPYRIGHT) + QStringLiteral(" \u00b7 ") + to_qstring(t.hint));
    EXPECT_EQ(text(QStringLiteral("licence")), to_qstring(t.licence));
}

// Qt's notice is a line of its own under the program's, and as long as it
// is, it leaves the window's width to the body.
TEST_P(HelpWindowTexts, QtsNoticeEndsTheFooterWithoutWideningIt)
{
    HelpWindow& w = open(GetParam());
    const QRect notice = in_window(find(QStringLiteral("notice")));
    const QRect licence = in_window(find(QStringLiteral("licence")));
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. At scale 1.0, a
    // notice ending on row 111 and a licence starting on row 114 leave 114 - 111 - 1 = 2 pixels.
    EXPECT_EQ(licence.top() - notice.bottom() - 1, screen_px(2));
    EXPECT_EQ(licence.left(), notice.left());
    // The space below the licence is just the content's bottom margin, so no other line can follow
    // it.
    EXPECT_EQ(w.height() - licence.bottom() - 1, w.content()->layout()->contentsMargins().bottom());
    const QWidget* body = find(QStringLiteral("body"));
    // The licence fits in the body on one line, and the body has the width it asks for itself, so
    // the footer has not stretched it.
    EXPECT_LE(find(QStringLiteral("licence"))->sizeHint().width(), body->width());
    EXPECT_EQ(body->width(), body->sizeHint().width());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindowTexts, testing::Values("ko", "en"));

using HelpWindowLayout = HelpFixture;

// Equal minimum and maximum sizes are what make the window fixed. The active-window check relies
// on open() having waited for the dial's own focus request first.
TEST_F(HelpWindowLayout, IsAFixedTopWindowOwnedByTheDial)
{
    HelpWindow& w = open();
    EXPECT_TRUE(w.isWindow());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.parentWidget(), ui_->window());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.size(), w.sizeHint());
    EXPECT_EQ(QApplication::activeWindow(), &w);
}

// The tray's menu opens help while the dial may be hidden in the tray.
TEST_F(HelpWindowLayout, OpensWhileTheDialIsHidden)
{
    // Goes through start() and not open(), because the dial has to be hidden between starting the
    // controller and showing help.
    start();
    ui_->hide_window();
    ui_->show_help();
    process_events();
    ASSERT_TRUE(ui_->help_open());
    EXPECT_TRUE(win().isVisible());
    EXPECT_FALSE(ui_->window()->isVisible());
}

TEST_F(HelpWindowLayout, OpensBesideTheDial)
{
    struct Case
    {
        const char* name;
        QPoint dial;
    };
    // The default place is the bottom right corner.
    for (const Case& c : {Case{"right of the dial", {200, 300}}, Case{"left of the dial", {-1, -1}}}) {
        // A negative x marks the case that leaves the dial where the controller put it.
        SCOPED_TRACE(c.name);
        start(R"({"help_lang": "en"})");
        if (c.dial.x() >= 0)
            ui_->window()->move(c.dial);
        const QPoint dial = ui_->window()->pos();
        const int ts = ui_->geometry().size;
        ui_->show_help();
        // Placed by its outer corner; the client area is w × h.
        const QRect r(win().frameGeometry().topLeft(), win().size());
        // Help goes 12 units to the right of the dial, or ends 12 units to its left when there is
        // no room. At scale 1.0, a dial 165 wide at x 200 would put it at 200 + 165 + 12 = 377.
        const int expected_x = c.dial.x() >= 0 ? dial.x() + ts + screen_px(12) : dial.x() - screen_px(12) - r.width();
        EXPECT_EQ(r.left(), expected_x);
        const int centred = dial.y() + ts / 2 - r.height() / 2;
        // Centred on the dial, then kept 46 units from the top and 56 from the bottom of a screen
        // 1080 high. At scale 1.0, a window 600 high can start no lower than 1080 - 56 - 600 =
        // 424. The top limit is applied last, so it wins when the window is too tall for both.
        EXPECT_EQ(r.top(), std::max(screen_px(46), std::min(centred, 1080 - screen_px(56) - r.height())));
        stop();
    }
}

// Sizes are given in screen units and turned into pixels with screen_px(), which drops the
// fraction: 18 units at scale 1.25 are 22.5, so 22 pixels.
TEST_F(HelpWindowLayout, FontsAndInsetsFollowTheScale)
{
    HelpWindow& w = open("ko");
    const ScaleCase& c = scale();
    struct Font
    {
        const char* name;
        double units;
        bool bold;
    };
    const Font fonts[] = {
        {"heading", 18, true},       {"subtitle", 11, false}, {"lang_button", 11, true},  {"section_title", 13, true},
        {"section_note", 10, false}, {"key", 12, true},       {"desc", 12, false},        {"support_title", 13, true},
        {"intro", 12, false},        {"share", 11, false},    {"note", 11, false},        {"store_name", 12, true},
        {"store_label", 10, false},  {"site_link", 12, true}, {"close_button", 12, true}, {"notice", 10, false},
        {"licence", 10, false},
    };
    // find() returns a single match, so for names used many times, such as key or desc, one label
    // stands for the rest.
    for (const Font& f : fonts) {
        const QWidget* widget = find(QString::fromUtf8(f.name));
        ASSERT_NE(widget, nullptr) << f.name;
        EXPECT_EQ(widget->font().family(), "Malgun Gothic") << f.name;
        EXPECT_EQ(widget->font().pixelSize(), screen_px(f.units)) << f.name;
        EXPECT_EQ(widget->font().bold(), f.bold) << f.name;
    }
    // Checked against the number worked out by hand, so a mistake in the scaling that screen_px()
    // shares with the window still shows up.
    EXPECT_EQ(find<QLabel>(QStringLiteral("heading"))->font().pixelSize(), c.heading_px);
    EXPECT_EQ(w.content()->layout()->contentsMargins(), QMargins(c.outer_x, c.outer_y, c.outer_x, c.outer_y));
    const auto inset = [this](const char* name) { return find(QString::fromUtf8(name))->layout()->contentsMargins(); };
    EXPECT_EQ(inset("card"), QMargins(screen_px(11), screen_px(8), screen_px(11), screen_px(8)));
    EXPECT_EQ(inset("support"), QMargins(screen_px(14), screen_px(11), screen_px(14), screen_px(11)));
    EXPECT_EQ(inset("store_button"), QMargins(screen_px(14), screen_px(7), screen_px(14), screen_px(7)));
    // The separator stays one pixel high at any scale.
    EXPECT_EQ(find(QStringLiteral("separator"))->height(), 1);
    // QR modules take whole pixels to stay sharp: 39 modules at 3 pixels are 117 at scale 1.0, and
    // at 4 pixels 156 at scale 1.25. The loop passes on an empty list, so the count is checked
    // after it.
    for (const QLabel* qr : find_all<QLabel>(QStringLiteral("qr")))
        EXPECT_EQ(qr->pixmap().size(), QSize(c.qr_edge, c.qr_edge));
    EXPECT_EQ(find_all<QLabel>(QStringLiteral("qr")).size(), 2);
}

// Sections 0 and 1 form the upper row, 2 and 3 the lower. Rectangles of sections and cards are
// taken in window coordinates, since widgets with different parents cannot be compared by their
// own geometry.
TEST_F(HelpWindowLayout, TwoEqualColumnsOfCardsAboveAFullWidthBanner)
{
    open("ko");
    const ScaleCase& c = scale();
    QRect s[4];
    QRect cards[4];
    for (int i = 0; i < 4; ++i) {
        const QWidget* section = find(QStringLiteral("section%1").arg(i));
        s[i] = in_window(section);
        cards[i] = in_window(find(QStringLiteral("card"), section));
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(s[i].width(), s[0].width()) << i;
    for (int row : {0, 2}) {
        EXPECT_EQ(s[row].top(), s[row + 1].top());
        // Cards side by side end level even when their sections hold different numbers of rows.
        EXPECT_EQ(cards[row].height(), cards[row + 1].height()) << "row " << row / 2;
        EXPECT_EQ(s[row + 1].left() - s[row].right() - 1, screen_px(12));
    }
    EXPECT_EQ(s[2].top() - s[0].bottom() - 1, screen_px(10));

    // Keys flush right against the gap, the key column never narrower than
    // 118 units; the tray section's short keys show the minimum itself.
    for (int i = 0; i < 4; ++i) {
        const QWidget* section = find(QStringLiteral("section%1").arg(i));
        const QList<QLabel*> keys = find_all<QLabel>(QStringLiteral("key"), section);
        const QList<QLabel*> descs = find_all<QLabel>(QStringLiteral("desc"), section);
        // The first key sets the column's right edge; the other keys must share it and each
        // description must start on the next pixel.
        const int column_end = keys.front()->geometry().right();
        for (int r = 0; r < keys.size(); ++r) {
            EXPECT_EQ(keys[r]->geometry().right(), column_end) << i << "/" << r;
            EXPECT_EQ(descs[r]->geometry().left(), column_end + 1) << i << "/" << r;
        }
        // Taking off the card's left inset leaves the column's width. At scale 1.0, a column
        // ending on pixel 128 gives 128 + 1 - 11 = 118, the minimum.
        EXPECT_GE(column_end + 1 - screen_px(11), c.key_column) << i;
        if (i == 3) {
            EXPECT_EQ(column_end + 1 - screen_px(11), c.key_column);
        }
    }

    // The banner is as wide as the body, and the body is not stretched by
    // the banner's texts.
    const QWidget* body = find(QStringLiteral("body"));
    const QWidget* support = find(QStringLiteral("support"));
    EXPECT_EQ(in_window(support).left(), in_window(body).left());
    EXPECT_EQ(support->width(), body->width());
    EXPECT_EQ(body->width(), body->sizeHint().width());
    // QR columns at the two ends, the text between them.
    const QRect app0 = find(QStringLiteral("app0"))->geometry();
    // These rectangles are relative to the banner, so its own width serves as the right-hand
    // limit.
    const QRect app1 = find(QStringLiteral("app1"))->geometry();
    EXPECT_EQ(app0.left(), screen_px(14));
    EXPECT_EQ(app1.right() + 1, support->width() - screen_px(14));
    const QRect lines = find(QStringLiteral("support_lines"))->geometry();
    // The texts fill what the app columns leave over: at scale 1.0, two insets of 14 and two gaps
    // of 18 take 64 pixels of the banner.
    EXPECT_EQ(lines.left(), app0.right() + 1 + screen_px(18));
    EXPECT_EQ(lines.right() + 1 + screen_px(18), app1.left());
}

// Every character of the wording is drawn by the one Korean-capable font
// the window asks for, so nothing falls back to boxes or a foreign face.
TEST_F(HelpWindowLayout, EveryCharacterHasAGlyph)
{
    HelpWindow& w = open();
    // Starts with symbols that the window adds around the table's texts, such as the dash in the
    // title and the dot in the notice.
    QString all = QStringLiteral("\u2665\u25b6\u00b7\u2014") + QString::fromUtf8(APP_COPYRIGHT);
    for (const auto& [lang, t] : HELP_TEXT) {
        all += to_qstring(t.window + t.title + t.subtitle + t.close + t.hint + t.toggle + t.licence);
        for (const HelpSection& s : t.sections) {
            all += to_qstring(s.title + s.note);
            for (const HelpRow& r : s.rows)
                all += to_qstring(r.key + r.desc);
        }
        all += to_qstring(t.support.title + t.support.intro + t.support.share + t.support.note);
    }
    // Regular and bold can come from separate font files, so each is checked. QRawFont looks at
    // one physical font without the fallback that ordinary text drawing has.
    for (const bool bold : {false, true}) {
        const QRawFont font = QRawFont::fromFont(w.scaled_font(12, bold));
        ASSERT_TRUE(font.isValid());
        QString missing;
        // Goes by whole code points, so a character stored as two UTF-16 units would be looked up
        // as one.
        for (const char32_t ch : all.toUcs4())
            if (ch != U' ' && !font.supportsCharacter(ch))
                missing += QString::fromUcs4(&ch, 1);
        EXPECT_TRUE(missing.isEmpty()) << font.familyName().toStdString() << " lacks " << missing.toStdString();
    }
}

using HelpWindowClosing = HelpFixture;

TEST_F(HelpWindowClosing, EveryWayClosesOnlyTheHelp)
{
    struct Closer
    {
        const char* name;
        std::function<void()> close;
    };
    // Each closer looks the window up when it runs, because every round opens a new one.
    const Closer closers[] = {
        {"Close button",
         [this] { QTest::mouseClick(find<QPushButton>(QStringLiteral("close_button")), Qt::LeftButton); }},
        {"title-bar close", [this] { win().close(); }},
        {"Escape on the window", [this] { QTest::keyClick(&win(), Qt::Key_Escape); }},
        {"Escape on a button",
         [this] { QTest::keyClick(find<QPushButton>(QStringLiteral("lang_button")), Qt::Key_Escape); }},
    };
    for (const Closer& c : closers) {
        SCOPED_TRACE(c.name);
        open();
        // QPointer turns null when the window is destroyed, which lets the test tell a closed
        // window from a freed one.
        const QPointer<HelpWindow> window = &win();
        c.close();
        EXPECT_FALSE(ui_->help_open());
        ASSERT_FALSE(window.isNull()); // freed once the event is over
        EXPECT_FALSE(window->isVisible());
        process_events();
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(ui_->window()->isVisible());
        // Drops the controller so that the next round's open() starts from a fresh one.
        ui_.reset();
        process_events();
    }
}

// The timer and mute checks would catch a key that slipped through help and acted on the dial.
TEST_F(HelpWindowClosing, OtherKeysDoNothing)
{
    HelpWindow& w = open();
    for (const Qt::Key key : {Qt::Key_H, Qt::Key_Space, Qt::Key_R, Qt::Key_M})
        QTest::keyClick(&w, key);
    process_events();
    EXPECT_TRUE(ui_->help_open());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(ui_->timer().running());
    EXPECT_FALSE(ui_->muted());
}

TEST_F(HelpWindowClosing, ShowingAgainOnlyRaisesTheOpenWindow)
{
    HelpWindow& w = open();
    const QWidget* content = w.content();
    const QPoint place = w.pos();
    // Moves the dial first: a window placed again would land elsewhere, so an unchanged position
    // shows that the second call only raised it.
    ui_->window()->move(ui_->window()->pos() - QPoint(300, 300));
    ui_->show_help();
    EXPECT_EQ(ui_->help_window(), &w);
    EXPECT_EQ(w.content(), content);
    EXPECT_EQ(w.pos(), place);
    EXPECT_EQ(QApplication::activeWindow(), &w);
}

// Help is gone from the controller as soon as quit_app() returns, before any event runs; the
// window object itself follows with the next events.
TEST_F(HelpWindowClosing, QuittingClosesTheHelpFirst)
{
    open();
    const QPointer<HelpWindow> window = &win();
    ui_->quit_app();
    EXPECT_FALSE(ui_->help_open());
    process_events();
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace pimbrel::test
