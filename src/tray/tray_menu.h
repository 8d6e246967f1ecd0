#pragma once

#include "core/commands.h"
#include "tray/TrayChecks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace pimbrel {

enum class MenuItem {
    Default, // the item a host runs on activation
    Plain,
    Check,   // marked by its check
    Presets, // a submenu of OPACITY_PRESETS, the current one marked
};

struct MenuEntry
{
    std::optional<Command> command; // none for the presets, which ask for an opacity
    MenuItem kind;
    std::string_view label;
    bool separator_before = false;
    bool TrayChecks::*mark = nullptr; // a Check item's mark
};

// The opacity presets, in per cent, top to bottom.
inline constexpr std::array<int, 8> OPACITY_PRESETS{100, 90, 80, 70, 60, 50, 40, 30};

// The menu, top to bottom.
inline constexpr std::array<MenuEntry, 8> TRAY_MENU{{
    {Command::ShowHide, MenuItem::Default, "보이기 / 숨기기"},
    {Command::StartPause, MenuItem::Plain, "시작 / 일시정지"},
    {Command::Reset, MenuItem::Plain, "리셋"},
    {Command::Mute, MenuItem::Check, "소리 끄기", true, &TrayChecks::muted},
    {Command::OnTop, MenuItem::Check, "항상 위", false, &TrayChecks::topmost},
    {std::nullopt, MenuItem::Presets, "투명도"},
    {Command::ShowHelp, MenuItem::Plain, "도움말", true},
    {Command::Quit, MenuItem::Plain, "종료"},
}};

// Every item but the presets runs a command.
static_assert(std::ranges::all_of(TRAY_MENU, [](const MenuEntry& entry) {
    return entry.command.has_value() == (entry.kind != MenuItem::Presets);
}));

} // namespace pimbrel
