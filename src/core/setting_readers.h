#pragma once

#include "core/Choices.h"
#include "core/Settings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

// What the program makes of each stored setting. A hand-edited file can hold
// any JSON value under any key, so every reader takes every value, never
// throws, and returns something the program can use.
namespace pimbrel {

using SettingValue = nlohmann::ordered_json;

// The "minutes" setting as a number for the countdown to clamp: a finite
// number as it is, a text holding a whole number as that number (beyond a
// double's range: the largest double of its sign), anything else the default.
double minutes_setting(const SettingValue& v);

// The truth value of "muted" or "topmost": false for null, zero, the empty
// text, an empty array or object; true otherwise.
bool truth(const SettingValue& v);

// The opacity in [0.3, 1.0], rounded to two decimals: a number, a boolean as
// 1 or 0, or a text holding a decimal number; anything else, and NaN, is 1.0.
double clamp_opacity(const SettingValue& v);

// "ko" or "en" when the setting is one of them.
std::optional<std::string> known_help_lang(const SettingValue& v);

// "x" or "y": a finite number.
std::optional<double> finite_number(const SettingValue& v);

} // namespace pimbrel
