// Which language help opens in, and the switch between the two.
#include "help_fixture.h"

#include "app/platform.h"

#include <QPushButton>
#include <QTest>

#include <array>
#include <cstdlib>
#include <optional>

namespace pimbrel::test {
namespace {

// Sets the locale variables for one case and puts them back afterwards.
class LocaleEnv
{
public:
    using Value = std::optional<std::string>;

    // Sets all three variables, unsetting those given as nullopt, so nothing from the machine's
    // own locale leaks into a case.
    LocaleEnv(const Value& lc_all, const Value& lc_messages, const Value& lang)
    {
        const Value values[] = {lc_all, lc_messages, lang};
        for (size_t i = 0; i < NAMES.size(); ++i) {
            const char* old = std::getenv(NAMES[i]);
            // Copied into a string before set() runs, since the pointer from getenv() may not
            // survive a change to the variable.
            saved_[i] = old != nullptr ? Value(old) : std::nullopt;
            set(NAMES[i], values[i]);
        }
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~LocaleEnv()
    {
        for (size_t i = 0; i < NAMES.size(); ++i)
            set(NAMES[i], saved_[i]);
    }
    // A copy would put the old values back a second time, possibly over those of a later case.
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;

private:
    // The index ties each name to its constructor argument and its saved value, so the order must
    // stay the same in all three.
    static constexpr std::array<const char*, 3> NAMES{"LC_ALL", "LC_MESSAGES", "LANG"};

    // An empty string still sets the variable; only nullopt removes it. The cases need both.
    static void set(const char* name, const Value& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    Value saved_[3];
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. The language is the part ahead of any
// underscore, dot or at sign and must match whole: ko_KR.UTF-8 gives ko, while kok_IN gives kok
// and so falls to English, as does any language other than Korean.
TEST(HelpDefaultLanguage, FollowsTheFirstSetMessageLocale)
{
    const auto none = std::nullopt;
    struct Case
    {
        LocaleEnv::Value lc_all, lc_messages, lang;
        const char* expected;
    };
    const Case cases[] = {
        {none, none, "ko_KR.UTF-8", "ko"},
        {none, none, "ko", "ko"},
        {none, none, "en_US.UTF-8", "en"},
        {none, none, "ja_JP.UTF-8", "en"},
        {none, none, "C", "en"},
        {none, none, none, "en"},
        {"en_US.UTF-8", "ko_KR.UTF-8", "ko_KR.UTF-8", "en"},
        {"ko_KR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ko"},
        {none, "ko_KR.UTF-8", "en_US.UTF-8", "ko"},
        {"", "", "ko_KR.UTF-8", "ko"}, // empty counts as unset
        {none, none, "kok_IN", "en"},  // Konkani, not Korean
        {none, none, "ko.UTF-8", "ko"},
        {none, none, "ko@euro", "ko"},
    };
    for (const Case& c : cases) {
        // Lives for one round, so each case starts from the real environment again.
        const LocaleEnv env(c.lc_all, c.lc_messages, c.lang);
        EXPECT_EQ(platform::default_help_lang(), c.expected)
            << c.lc_all.value_or("-") << " / " << c.lc_messages.value_or("-") << " / " << c.lang.value_or("-");
    }
}

class HelpLanguage : public HelpFixture
{
protected:
    // Looked up anew on each call, because a language switch replaces the content and the button
    // with it.
    QPushButton* lang_button() const { return find<QPushButton>(QStringLiteral("lang_button")); }
};

TEST_F(HelpLanguage, OnlyAnExactSavedCodeOverridesTheSystem)
{
    // With a Korean system, a saved value that is turned down shows as ko, which differs from the
    // en that an accepted code gives.
    const LocaleEnv korean_system(std::nullopt, std::nullopt, "ko_KR.UTF-8");
    struct Case
    {
        const char* saved;
        const char* expected;
    };
    // Codes are compared with their case, so EN is turned down like the unknown ja; a number or
    // null is ignored without failing the start.
    const Case cases[] = {
        {R"({"help_lang": "en"})", "en"}, {R"({"help_lang": "ko"})", "ko"}, {R"({"help_lang": "EN"})", "ko"},
        {R"({"help_lang": "ja"})", "ko"}, {R"({"help_lang": 1})", "ko"},    {R"({"help_lang": null})", "ko"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        start(c.saved);
        EXPECT_EQ(ui_->help_lang(), c.expected);
        ui_->show_help();
        EXPECT_EQ(win().lang(), c.expected);
        stop();
        // The default is asked for again next time, never written down.
        EXPECT_EQ(saved(), c.saved);
    }
}

// The click does the whole switch before it returns: language, saved setting, new content and
// size. Only freeing the old content waits for process_events(), as the clicked button belongs to
// it and is still handling its event.
TEST_F(HelpLanguage, SwitchSavesAndRebuildsInPlace)
{
    HelpWindow& w = open("ko");
    const QPoint place = w.pos();
    struct Step
    {
        const char* lang;
        const char* title;
        const char* button;
        const char* heading;
    };
    // The button names the language it switches to, so English help shows the Korean word and the
    // other way round.
    const Step steps[] = {
        {"en", "Pimbrel \u2014 Help", "한국어", "How to use"},
        {"ko", "Pimbrel \u2014 도움말", "English", "사용법"},
    };
    EXPECT_EQ(lang_button()->text(), "English");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lang);
        const QPointer<QWidget> old_content = w.content();
        QTest::mouseClick(lang_button(), Qt::LeftButton);
        EXPECT_EQ(w.lang(), step.lang);
        EXPECT_EQ(ui_->help_lang(), step.lang);
        EXPECT_EQ(nlohmann::json::parse(saved()).at("help_lang"), step.lang);
        // The clicked button still exists until its click is over; the new
        // content shows at once, so the window never shrinks to nothing.
        EXPECT_FALSE(old_content.isNull());
        EXPECT_FALSE(old_content->isVisible());
        EXPECT_TRUE(w.content()->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.size().isEmpty());
        // The two wordings may need different sizes, so the window refits to the new content while
        // its corner stays in place.
        EXPECT_EQ(w.size(), w.sizeHint());
        EXPECT_EQ(w.pos(), place);
        process_events();
        EXPECT_TRUE(old_content.isNull());
        EXPECT_EQ(w.windowTitle(), step.title);
        EXPECT_EQ(lang_button()->text(), step.button);
        EXPECT_EQ(text(QStringLiteral("heading")), step.heading);
        EXPECT_EQ(w.pos(), place);
        EXPECT_EQ(w.size(), w.sizeHint());
        EXPECT_EQ(ui_->help_window(), &w);
    }
}

// Checks the choice twice: in a new window of the same controller, then in a new controller
// started without a settings text.
TEST_F(HelpLanguage, NextWindowOpensInTheLastChoice)
{
    start(R"({"help_lang": "ko"})");
    ui_->show_help();
    QTest::mouseClick(lang_button(), Qt::LeftButton);
    ui_->close_help();
    process_events();
    ui_->show_help();
    EXPECT_EQ(win().lang(), "en");
    EXPECT_EQ(text(QStringLiteral("heading")), "How to use");
    stop();
    start();
    EXPECT_EQ(ui_->help_lang(), "en");
}

} // namespace
} // namespace pimbrel::test
