#pragma once

#include "core/SettingKey.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pimbrel {

// What the user can ask of the program by name, from the tray menu or a key.
enum class Command {
    ShowHide,
    StartPause,
    Reset,
    Mute,
    OnTop,
    OpacityPreset,
    OpacityDown,
    OpacityUp,
    ShowHelp,
    ToggleHelp,
    Quit,
};

// What running a command leaves to the controller's bookkeeping.
struct CommandEntry
{
    Command id;
    std::optional<SettingKey> setting; // the choice it changes: saved and marked after it runs
    bool shows = false;                // changes the dial: drawn again, with any flash text, after it runs
};

inline constexpr std::array<CommandEntry, 11> COMMANDS{{
    {Command::ShowHide, std::nullopt, false},
    {Command::StartPause, std::nullopt, true},
    {Command::Reset, std::nullopt, true},
    {Command::Mute, SettingKey::Muted, true},
    {Command::OnTop, SettingKey::Topmost, true},
    {Command::OpacityPreset, SettingKey::Opacity, true},
    {Command::OpacityDown, SettingKey::Opacity, true},
    {Command::OpacityUp, SettingKey::Opacity, true},
    {Command::ShowHelp, std::nullopt, false},
    {Command::ToggleHelp, std::nullopt, false},
    {Command::Quit, std::nullopt, false},
}};

constexpr const CommandEntry& command_entry(Command id)
{
    return *std::find_if(COMMANDS.begin(), COMMANDS.end(), [id](const CommandEntry& entry) { return entry.id == id; });
}

} // namespace pimbrel
