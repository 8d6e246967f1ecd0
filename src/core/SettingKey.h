#pragma once

namespace pimbrel {

// The settings file's keys, in file order.
enum class SettingKey { Minutes, X, Y, Muted, Topmost, Opacity, HelpLang };

} // namespace pimbrel
