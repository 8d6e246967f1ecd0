// The one list of commands: each listed once, each reachable, each key
// bound to one command, and the marks backed by a setting.
#include "core/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace pimbrel {
namespace {

constexpr Command LAST = Command::Quit;

TEST(Commands, EachIsListedOnceAndReachable)
{
    std::set<Command> seen;
    for (const CommandSpec& spec : COMMANDS) {
        EXPECT_TRUE(seen.insert(spec.id).second) << "listed twice: " << static_cast<int>(spec.id);
        EXPECT_TRUE(spec.menu != MenuItem::None || spec.key != 0)
            << "neither menu nor key: " << static_cast<int>(spec.id);
        EXPECT_EQ(spec.menu == MenuItem::None, spec.label.empty()) << static_cast<int>(spec.id);
        EXPECT_EQ(&command_spec(spec.id), &spec);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(LAST) + 1) << "a command missing from COMMANDS";
}

TEST(Commands, KeysRunTheirCommands)
{
    struct Case
    {
        int key; // as Qt codes it
        std::optional<Command> command;
    };
    const std::vector<Case> cases{
        {0x20, Command::StartPause},  // Qt::Key_Space
        {0x52, Command::Reset},       // Qt::Key_R
        {0x4d, Command::Mute},        // Qt::Key_M
        {0x54, Command::OnTop},       // Qt::Key_T
        {0x48, Command::ToggleHelp},  // Qt::Key_H
        {0x5b, Command::OpacityDown}, // Qt::Key_BracketLeft
        {0x5d, Command::OpacityUp},   // Qt::Key_BracketRight
        {0x72, std::nullopt},         // no key code is a lower-case letter
        {0x51, std::nullopt},         // Q quits nothing
        {0x01000000, std::nullopt},   // Qt::Key_Escape is the dial's own
        {0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(command_for_key(c.key), c.command) << c.key;

    std::set<char> keys;
    for (const CommandSpec& spec : COMMANDS) {
        if (spec.key != 0) {
            EXPECT_TRUE(keys.insert(spec.key).second) << "key bound twice: " << spec.key;
        }
    }
}

TEST(Commands, MarkedItemsAreBackedByASetting)
{
    for (const CommandSpec& spec : COMMANDS) {
        if (spec.menu == MenuItem::Check) {
            EXPECT_TRUE(spec.setting == SettingKey::Muted || spec.setting == SettingKey::Topmost) << spec.label;
        }
        if (spec.menu == MenuItem::Presets) {
            EXPECT_EQ(spec.setting, SettingKey::Opacity) << spec.label;
        }
    }
}

} // namespace
} // namespace pimbrel
