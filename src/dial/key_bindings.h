#pragma once

#include "core/commands.h"

#include <Qt>

#include <array>
#include <optional>

namespace pimbrel {

struct KeyBinding
{
    Qt::Key key;
    Command command;
};

// The dial's keys that run a command; arrows, digits and Esc are the dial's own.
inline constexpr std::array<KeyBinding, 7> KEY_BINDINGS{{
    {Qt::Key_Space, Command::StartPause},
    {Qt::Key_R, Command::Reset},
    {Qt::Key_M, Command::Mute},
    {Qt::Key_T, Command::OnTop},
    {Qt::Key_BracketLeft, Command::OpacityDown},
    {Qt::Key_BracketRight, Command::OpacityUp},
    {Qt::Key_H, Command::ToggleHelp},
}};

// The command a key runs, by its key code.
constexpr std::optional<Command> command_for_key(int key)
{
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (binding.key == key)
            return binding.command;
    }
    return std::nullopt;
}

} // namespace pimbrel
