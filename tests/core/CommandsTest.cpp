// The one list of commands: each listed once, and found by its id.
#include "core/commands.h"

#include <gtest/gtest.h>

#include <set>

namespace pimbrel {
namespace {

constexpr Command LAST = Command::CtrlRightPress;

TEST(Commands, EachIsListedOnce)
{
    std::set<Command> seen;
    for (const CommandEntry& entry : COMMANDS) {
        EXPECT_TRUE(seen.insert(entry.id).second) << "listed twice: " << static_cast<int>(entry.id);
        EXPECT_EQ(&command_entry(entry.id), &entry);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(LAST) + 1) << "a command missing from COMMANDS";
}

} // namespace
} // namespace pimbrel
