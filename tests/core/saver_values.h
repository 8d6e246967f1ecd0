#pragma once

#include "core/Settings.h"

#include <cmath>
#include <string>

namespace pimbrel::test {

// The seven values of save number `n` of settings_saver; every one of them
// follows from `n`, so a file that mixes two saves shows.
inline Settings::Value saver_values(long long n)
{
    Settings::Value v = Settings::Value::object();
    v["minutes"] = n % 100;
    v["x"] = n;
    v["y"] = -n;
    v["muted"] = n % 2 == 1;
    v["topmost"] = n % 3 == 0;
    v["opacity"] = std::round((0.3 + static_cast<double>(n % 15) * 0.05) * 100) / 100;
    v["help_lang"] = n % 2 == 1 ? "ko" : "en";
    return v;
}

// Sets each key of `settings` to its value of save number `n`.
inline void set_saver_values(Settings& settings, long long n)
{
    const Settings::Value values = saver_values(n);
    for (const SettingKey key : SETTING_KEYS)
        settings.set(key, values.at(std::string(key_name(key))));
}

} // namespace pimbrel::test
