// The wording of the help window, both languages.
#include "core/Choices.h"
#include "help/HelpWindow.h"
#include "help/links.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace pimbrel {
namespace {

// Pins the wording held in HELP_TEXT without opening a window: each test reads the tables straight
// from the map and compares them with literals or scans them for unwanted characters. ko() and
// en() look a table up with at(), so a missing language throws and fails the test. The shape test
// fixes the section, row and app counts, and the spacing test indexes into sections and rows by
// those same positions without checking them again. all_texts() flattens a table so that the
// look-alike test can treat headings, rows and notices alike.
const LangTable& ko() { return HELP_TEXT.at("ko"); }
const LangTable& en() { return HELP_TEXT.at("en"); }

// Every text of a table, for checks over the whole wording.
std::vector<std::string> all_texts(const LangTable& t)
{
    // The fields are listed by hand, so a text added to LangTable is scanned only once it is added
    // here too. App names are included, their URLs and QR file names are not.
    std::vector<std::string> out{t.window, t.title, t.subtitle, t.close, t.hint, t.toggle, t.licence};
    for (const HelpSection& s : t.sections) {
        out.push_back(s.title);
        out.push_back(s.note);
        for (const HelpRow& r : s.rows) {
            out.push_back(r.key);
            out.push_back(r.desc);
        }
    }
    const SupportText& s = t.support;
    out.insert(out.end(), {s.title, s.intro, s.store, s.share, s.note});
    for (const PromotedApp& a : s.apps)
        out.push_back(a.name);
    return out;
}

TEST(HelpText, BothLanguagesHaveTheSameShape)
{
    // The loop visits just the languages in HELP_LANGS; the size check catches a table added to
    // the map alone.
    ASSERT_EQ(HELP_TEXT.size(), 2u);
    for (const std::string_view lang : HELP_LANGS) {
        SCOPED_TRACE(lang);
        const LangTable& t = HELP_TEXT.at(std::string(lang));
        // A fatal check, because the loop below indexes sections 0 to 3 and would read past the
        // end of a shorter list.
        ASSERT_EQ(t.sections.size(), 4u);
        const std::vector<size_t> rows{4, 4, 6, 2};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(t.sections[i].rows.size(), rows[i]) << "section " << i;
            // Both sides are booleans: section 2 must have an empty note, and the other three must
            // have one.
            EXPECT_EQ(t.sections[i].note.empty(), i == 2) << "section " << i;
        }
        ASSERT_EQ(t.support.apps.size(), 2u);
        EXPECT_EQ(t.support.apps[0].name, "Quendle");
        EXPECT_EQ(t.support.apps[0].url, QUENDLE_STORE_URL);
        EXPECT_EQ(t.support.apps[0].qr_file, "qr-quendle.png");
        EXPECT_EQ(t.support.apps[1].name, "Brisomi");
        EXPECT_EQ(t.support.apps[1].url, BRISOMI_STORE_URL);
        EXPECT_EQ(t.support.apps[1].qr_file, "qr-brisomi.png");
        EXPECT_EQ(t.support.store, "Google Play");
    }
}

// The texts whose spacing or punctuation is easy to get subtly wrong.
TEST(HelpText, SpacingAndPunctuationAreExact)
{
    struct Case
    {
        // Refers to the string inside HELP_TEXT rather than copying it, so a case must not be
        // built from a temporary.
        const std::string& actual;
        const char* expected;
    };
    const Case cases[] = {
        {ko().window, "도움말"},
        {en().window, "Help"},
        {ko().toggle, "English"},
        {en().toggle, "한국어"},
        {ko().hint, "Esc 로 닫기"},
        {ko().subtitle, "0 ~ 99분 Pimbrel   v1.0.3"},
        {en().subtitle, "0 \u2013 99 minute Pimbrel   v1.0.3"},
        {ko().sections[0].title, "시작 \u00b7 정지"},
        {en().sections[0].title, "Start \u00b7 Stop"},
        {en().sections[0].note, "Hold Ctrl so it can't be clicked by accident"},
        {ko().sections[0].rows[3].key, "Space  /  R"},
        {ko().sections[0].rows[3].desc, "시작\u00b7일시정지  /  리셋"},
        {en().sections[0].rows[3].desc, "Start\u00b7Pause  /  Reset"},
        {ko().sections[1].note, "0 ~ 99분"},
        {en().sections[1].note, "0 \u2013 99 min"},
        {ko().sections[1].rows[2].key, "숫자키 0~9"},
        {en().sections[1].rows[2].key, "Number keys 0\u20139"},
        {ko().sections[2].title, "창 \u00b7 소리 \u00b7 투명도"},
        {en().sections[2].title, "Window \u00b7 Sound \u00b7 Opacity"},
        {ko().sections[2].rows[1].key, "HIDE  /  Esc"},
        {ko().sections[2].rows[2].desc, "투명도 조절 (30~100%)"},
        {en().sections[2].rows[2].desc, "Opacity (30\u2013100%)"},
        {en().sections[2].rows[3].key, "[  /  ]"},
        {ko().sections[3].rows[1].desc, "메뉴 (시작 \u00b7 리셋 \u00b7 투명도 \u00b7 종료)"},
        {en().sections[3].rows[1].desc, "Menu (start \u00b7 reset \u00b7 opacity \u00b7 quit)"},
        {ko().support.intro,
         "이 도구가 도움이 되셨다면, 개발자를 위해 아래 두 앱을 휴대폰에 설치하고 즐겨 주세요. 큰 힘이 됩니다."},
        {en().support.intro,
         "If this tool helped you, please install these two apps on your phone and enjoy them. It means a lot."},
        {en().support.note, "If I get the chance, I'd like to build iPhone versions too."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// Qt's notice, in each language's words, ends with where its licence lies.
TEST(HelpText, QtsNoticeNamesItsLicenceAndWhereTheTextsAre)
{
    const std::string qt = "Qt 6 \u00a9 The Qt Company \u00b7 LGPL-3 \u00b7 ";
    EXPECT_EQ(ko().licence, qt + "라이선스 전문: " + LICENCE_FILE);
    EXPECT_EQ(en().licence, qt + "licence texts: " + LICENCE_FILE);
}

// Look-alike characters that would slip past a glance at the screen.
TEST(HelpText, NoLookAlikeCharacters)
{
    // Curly quotes, no-break space, bullet, katakana middle dot, minus sign, em dash and fullwidth
    // tilde: each resembles a character the wording does use or could be typed for one.
    const std::u32string everywhere = U"\u2018\u2019\u201c\u201d\u00a0\u2022\u30fb\u2212\u2014\uff5e";
    struct Case
    {
        const LangTable& table;
        std::u32string banned;
    };
    const Case cases[] = {
        {ko(), everywhere + U"\u2013"}, // ranges use "~"
        {en(), everywhere + U"~"},      // ranges use the en dash
    };
    for (const Case& c : cases) {
        // Counts texts, not gaps: a text with two wide gaps adds one. Keys such as "Space  /  R"
        // have two spaces in a row and do not count.
        int wide_gaps = 0;
        for (const std::string& text : all_texts(c.table)) {
            // The search runs on whole code points. On UTF-8 bytes, find_first_of would match
            // single bytes that banned characters share with Korean letters.
            const std::u32string chars = QString::fromStdString(text).toStdU32String();
            EXPECT_EQ(chars.find_first_of(c.banned), std::u32string::npos) << text;
            wide_gaps += text.find("   ") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(wide_gaps, 1) << "three spaces belong only before the version";
    }
}

} // namespace
} // namespace pimbrel
