#pragma once

#include <algorithm>
#include <array>

namespace pimbrel {

// What the user can ask of the program by name, from the tray menu or a key.
enum class Command {
    ShowHide,
    StartPause,
    Reset,
    Mute,
    OnTop,
    OpacityDown,
    OpacityUp,
    ShowHelp,
    ToggleHelp,
    Quit,
};

struct CommandEntry
{
    Command id;
    bool shows = false; // changes the dial: drawn again, with any flash text, after it runs
};

inline constexpr std::array<CommandEntry, 10> COMMANDS{{
    {Command::ShowHide, false},
    {Command::StartPause, true},
    {Command::Reset, true},
    {Command::Mute, true},
    {Command::OnTop, true},
    {Command::OpacityDown, true},
    {Command::OpacityUp, true},
    {Command::ShowHelp, false},
    {Command::ToggleHelp, false},
    {Command::Quit, false},
}};

constexpr const CommandEntry& command_entry(Command id)
{
    return *std::find_if(COMMANDS.begin(), COMMANDS.end(), [id](const CommandEntry& entry) { return entry.id == id; });
}

} // namespace pimbrel
