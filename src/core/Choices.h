#pragma once

#include "core/TimerCore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pimbrel {

inline constexpr double OPACITY_MIN = 0.3;
inline constexpr double OPACITY_MAX = 1.0;
inline constexpr double OPACITY_STEP = 0.05;

// The languages of the help window.
inline constexpr std::array<std::string_view, 2> HELP_LANGS{"ko", "en"};

constexpr bool is_help_lang(std::string_view lang)
{
    return std::find(HELP_LANGS.begin(), HELP_LANGS.end(), lang) != HELP_LANGS.end();
}

// The user's remembered choices as the program uses them. Each member's
// first value is its default, in the program and in the file.
struct Choices
{
    int minutes = DEFAULT_MINUTES;
    // The dial's place as stored; it counts only when both are there.
    std::optional<double> x;
    std::optional<double> y;
    bool muted = false;
    bool topmost = true;
    double opacity = OPACITY_MAX;
    std::optional<std::string> help_lang; // absent until the user picks one

    bool operator==(const Choices&) const = default;

    std::optional<std::pair<double, double>> position() const
    {
        if (!x || !y)
            return std::nullopt;
        return std::pair{*x, *y};
    }
};

} // namespace pimbrel
