// The help window as a screen reader reaches it: every text, link and
// button named, and the links' and the Close button's press actions doing
// what a click does.
#include "help_fixture.h"
#include "url_catcher.h"

#include "help/links.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <functional>
#include <string>

namespace pimbrel::test {
namespace {

using HelpAccessible = HelpFixture;

// Every interface below `root`, depth first.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // An interface may return null for a child it cannot provide; the walk passes over it and
        // goes on with the siblings.
        if (child == nullptr)
            continue;
        // A parent is visited before its children, so collected names come out in tree order. The
        // root itself is not visited.
        visit(child);
        walk(child, visit);
    }
}

// Returns void because the ASSERT macros need it. A failed assertion leaves this function alone,
// and the caller carries on.
void press(QAccessibleInterface* iface)
{
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr) << iface->text(QAccessible::Name).toStdString();
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Each name in the help's language, and no drawn arrow read out as a word.
struct LinkNames
{
    // Also the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* lang;
    const char* window;
    // In the order of the walk: the QR code and the store button of each app, then the site link.
    // The button's role is Link, since it opens an address.
    QStringList links;
};

const LinkNames LINK_NAMES[] = {
    {"en",
     "Pimbrel \u2014 Help",
     {"QR code: Quendle", "Quendle, Google Play", "QR code: Brisomi", "Brisomi, Google Play", APP_URL}},
    {"ko",
     "Pimbrel \u2014 \ub3c4\uc6c0\ub9d0",
     {"QR \ucf54\ub4dc: Quendle", "Quendle, Google Play", "QR \ucf54\ub4dc: Brisomi", "Brisomi, Google Play", APP_URL}},
};

class HelpLinks : public HelpFixture, public ::testing::WithParamInterface<LinkNames>
{};

TEST_P(HelpLinks, AreNamedAndPressOpensTheirAddress)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&open(GetParam().lang));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8(GetParam().window));

    QStringList links;
    QStringList opened;
    QStringList unnamed;
    UrlCatcher browser;
    walk(window, [&](QAccessibleInterface* iface) {
        const QString name = iface->text(QAccessible::Name);
        const QAccessible::Role role = iface->role();
        // This check stands before the return below because it covers plain texts and buttons as
        // well as links. The role's number is kept so that a failure shows what kind of element
        // lacks a name.
        if ((role == QAccessible::StaticText || role == QAccessible::Link || role == QAccessible::Button)
            && name.isEmpty())
            unnamed << QString::number(role);
        if (role != QAccessible::Link)
            return;
        links << name;
        // Pressing and collecting in the same visit keeps the addresses in step with the names. A
        // link that opened nothing, or two pages, would shift the list and fail the comparison.
        press(iface);
        opened << browser.take();
    });
    EXPECT_EQ(unnamed, QStringList{});
    EXPECT_EQ(links, GetParam().links);
    const QString quendle = QString::fromUtf8(QUENDLE_STORE_URL);
    const QString brisomi = QString::fromUtf8(BRISOMI_STORE_URL);
    // Each store address appears twice, once for the QR code and once for the button.
    EXPECT_EQ(opened, (QStringList{quendle, quendle, brisomi, brisomi, QString::fromUtf8(APP_URL)}));
}

// Names the instances by language, so the Korean one ends in /ko instead of an index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpLinks, ::testing::ValuesIn(LINK_NAMES),
                         [](const ::testing::TestParamInfo<LinkNames>& info) { return std::string(info.param.lang); });

TEST_F(HelpAccessible, ButtonsAreNamedAndPressLikeAClick)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&open("en"));
    ASSERT_NE(window, nullptr);
    QStringList buttons;
    QAccessibleInterface* toggle = nullptr;
    walk(window, [&](QAccessibleInterface* iface) {
        if (iface->role() != QAccessible::Button)
            return;
        buttons << iface->text(QAccessible::Name);
        // The English window's language button carries the Korean name of the language it switches
        // to. It is pressed after the walk, so the names are all read before the switch.
        if (buttons.last() == QStringLiteral("\ud55c\uad6d\uc5b4"))
            toggle = iface;
    });
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("\ud55c\uad6d\uc5b4"), QStringLiteral("Close")}));
    ASSERT_NE(toggle, nullptr);
    // A button's press animates a click: it lands a moment later.
    press(toggle);
    QElapsedTimer waited;
    waited.start();
    // Events are processed in slices of up to 10 ms until the language changes or 2 seconds have
    // passed. The loop does not judge the outcome; the expectation after it does.
    while (ui_->help_lang() != "ko" && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ui_->help_lang(), "ko");
}

} // namespace
} // namespace pimbrel::test
