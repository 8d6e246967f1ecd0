#pragma once

#include <algorithm>
#include <array>

namespace pimbrel {

// Everything the user can ask of the program, by whatever way: the tray
// menu, the dial's keys, buttons and presses, the system's requests.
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
    Show,      // a second launch
    Hide,      // the dial's HIDE
    Escape,    // help first, then the dial
    Close,     // the system's close request
    CloseHelp, // the help window's own close
    // Presses on the dial's face, the left or the right button, with Ctrl or without.
    Press,
    CtrlPress,
    RightPress,
    CtrlRightPress,
};

struct CommandEntry
{
    Command id;
    bool shows = false;   // changes the dial: drawn again, with any flash text, after it runs
    bool by_name = false; // has a name of its own: a tray item or a key
};

inline constexpr std::array<CommandEntry, 19> COMMANDS{{
    {Command::ShowHide, false, true},
    {Command::StartPause, true, true},
    {Command::Reset, true, true},
    {Command::Mute, true, true},
    {Command::OnTop, true, true},
    {Command::OpacityDown, true, true},
    {Command::OpacityUp, true, true},
    {Command::ShowHelp, false, true},
    {Command::ToggleHelp, false, true},
    {Command::Quit, false, true},
    {Command::Show, false},
    {Command::Hide, false},
    {Command::Escape, false},
    {Command::Close, false},
    {Command::CloseHelp, false},
    {Command::Press, true},
    {Command::CtrlPress, true},
    {Command::RightPress, true},
    {Command::CtrlRightPress, true},
}};

constexpr const CommandEntry& command_entry(Command id)
{
    return *std::find_if(COMMANDS.begin(), COMMANDS.end(), [id](const CommandEntry& entry) { return entry.id == id; });
}

} // namespace pimbrel
