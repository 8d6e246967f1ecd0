#pragma once

#include <array>
#include <cstddef>

namespace pimbrel {

// The settings file's keys, in file order.
enum class SettingKey { Minutes, X, Y, Muted, Topmost, Opacity, HelpLang };

inline constexpr std::size_t SETTING_COUNT = static_cast<std::size_t>(SettingKey::HelpLang) + 1;

// Every key, in file order.
inline constexpr std::array<SettingKey, SETTING_COUNT> SETTING_KEYS = [] {
    std::array<SettingKey, SETTING_COUNT> keys{};
    for (std::size_t i = 0; i < SETTING_COUNT; ++i)
        keys[i] = static_cast<SettingKey>(i);
    return keys;
}();

} // namespace pimbrel
