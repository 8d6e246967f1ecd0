#pragma once

#include "core/Settings.h"

#include <string>

// How the loosely typed values of the settings file are read.
namespace pimbrel {

// The saved "minutes" as a number: a finite number, or a text holding a
// whole number. Anything else starts at the default.
double minutes_setting(const Settings::Value& value);

// The truth value of a stored setting, as a loosely typed reader sees it.
bool truth(const Settings::Value& value);

// The saved help language when it is "ko" or "en", else `fallback`.
std::string help_lang_setting(const Settings::Value& value, const std::string& fallback);

} // namespace pimbrel
