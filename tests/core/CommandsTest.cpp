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
    for (const CommandEntry& entry : COMMANDS) {
        EXPECT_TRUE(seen.insert(entry.id).second) << "listed twice: " << static_cast<int>(entry.id);
        EXPECT_TRUE(entry.menu != MenuItem::None || entry.key != 0)
            << "neither menu nor key: " << static_cast<int>(entry.id);
        EXPECT_EQ(entry.menu == MenuItem::None, entry.label.empty()) << static_cast<int>(entry.id);
        EXPECT_EQ(&command_entry(entry.id), &entry);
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
    for (const CommandEntry& entry : COMMANDS) {
        if (entry.key != 0) {
            EXPECT_TRUE(keys.insert(entry.key).second) << "key bound twice: " << entry.key;
        }
    }
}

TEST(Commands, MarkedItemsAreBackedByASetting)
{
    for (const CommandEntry& entry : COMMANDS) {
        if (entry.menu == MenuItem::Check) {
            EXPECT_TRUE(entry.setting == SettingKey::Muted || entry.setting == SettingKey::Topmost) << entry.label;
        }
        if (entry.menu == MenuItem::Presets) {
            EXPECT_EQ(entry.setting, SettingKey::Opacity) << entry.label;
        }
    }
}

} // namespace
} // namespace pimbrel
