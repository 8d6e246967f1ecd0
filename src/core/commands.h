#pragma once

#include "core/Settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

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

// How a command shows in the tray menu.
enum class MenuItem {
    None,
    Default, // the item a host runs on activation
    Plain,
    Check,   // marked while its setting is true
    Presets, // a submenu of OPACITY_PRESETS, the current one marked
};

struct CommandEntry
{
    Command id;
    MenuItem menu = MenuItem::None;
    std::string_view label;            // the menu item's text
    bool separator_before = false;     // in the menu
    char key = 0;                      // the dial's key; Qt's key code for these is their character's
    std::optional<SettingKey> setting; // the choice it changes: saved and marked after it runs
    bool shows = false;                // changes the dial: drawn again, with any flash text, after it runs
};

// The opacity presets of the tray menu, in per cent, top to bottom.
inline constexpr std::array<int, 8> OPACITY_PRESETS{100, 90, 80, 70, 60, 50, 40, 30};

// Every command, in the tray menu's order.
inline constexpr std::array<CommandEntry, 11> COMMANDS{{
    {Command::ShowHide, MenuItem::Default, "보이기 / 숨기기", false, 0, std::nullopt, false},
    {Command::StartPause, MenuItem::Plain, "시작 / 일시정지", false, ' ', std::nullopt, true},
    {Command::Reset, MenuItem::Plain, "리셋", false, 'R', std::nullopt, true},
    {Command::Mute, MenuItem::Check, "소리 끄기", true, 'M', SettingKey::Muted, true},
    {Command::OnTop, MenuItem::Check, "항상 위", false, 'T', SettingKey::Topmost, true},
    {Command::OpacityPreset, MenuItem::Presets, "투명도", false, 0, SettingKey::Opacity, true},
    {Command::OpacityDown, MenuItem::None, {}, false, '[', SettingKey::Opacity, true},
    {Command::OpacityUp, MenuItem::None, {}, false, ']', SettingKey::Opacity, true},
    {Command::ShowHelp, MenuItem::Plain, "도움말", true, 0, std::nullopt, false},
    {Command::ToggleHelp, MenuItem::None, {}, false, 'H', std::nullopt, false},
    {Command::Quit, MenuItem::Plain, "종료", false, 0, std::nullopt, false},
}};

constexpr const CommandEntry& command_entry(Command id)
{
    return *std::find_if(COMMANDS.begin(), COMMANDS.end(), [id](const CommandEntry& entry) { return entry.id == id; });
}

// The command a key of the dial runs, by its key code.
constexpr std::optional<Command> command_for_key(int key)
{
    for (const CommandEntry& entry : COMMANDS) {
        if (entry.key != 0 && entry.key == key)
            return entry.id;
    }
    return std::nullopt;
}

} // namespace pimbrel
