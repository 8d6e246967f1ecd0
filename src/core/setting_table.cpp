/*
 * Ties each setting's key and file name to a pair of functions, one that puts a stored value into
 * Choices and one that makes the value to store from it. Reading the file walks the table and lets
 * each row fill its own field, while setting_row() uses the key as an index. The table is constant
 * and holds no state.
 */
#include "core/setting_table.h"

#include <cmath>
#include <cstdint>

namespace pimbrel {

namespace {

// A whole number as an integer, as the window's places are; null when absent.
SettingValue place(const std::optional<double>& v)
{
    if (!v)
        return nullptr;
    constexpr double LIMIT = 0x1p53; // doubles below this are exact as integers
    // 120.0 is stored as 120, while 12.5 stays a double. The limit also keeps the cast defined,
    // since a double beyond the range of int64 must not be converted.
    if (std::trunc(*v) == *v && std::abs(*v) < LIMIT)
        return static_cast<std::int64_t>(*v);
    return *v;
}

SettingValue text_or_null(const std::optional<std::string>& v) { return v ? SettingValue(*v) : SettingValue(); }

constexpr std::array<SettingRow, SETTING_COUNT> TABLE{{
    {SettingKey::Minutes, "minutes",
     [](const SettingValue& v, Choices& c) { c.minutes = TimerCore::clamp(minutes_setting(v)); },
     [](const Choices& c) { return SettingValue(c.minutes); }},
    {SettingKey::X, "x", [](const SettingValue& v, Choices& c) { c.x = finite_number(v); },
     [](const Choices& c) { return place(c.x); }},
    {SettingKey::Y, "y", [](const SettingValue& v, Choices& c) { c.y = finite_number(v); },
     [](const Choices& c) { return place(c.y); }},
    {SettingKey::Muted, "muted", [](const SettingValue& v, Choices& c) { c.muted = truth(v); },
     [](const Choices& c) { return SettingValue(c.muted); }},
    {SettingKey::Topmost, "topmost", [](const SettingValue& v, Choices& c) { c.topmost = truth(v); },
     [](const Choices& c) { return SettingValue(c.topmost); }},
    {SettingKey::Opacity, "opacity", [](const SettingValue& v, Choices& c) { c.opacity = clamp_opacity(v); },
     [](const Choices& c) { return SettingValue(c.opacity); }},
    {SettingKey::HelpLang, "help_lang", [](const SettingValue& v, Choices& c) { c.help_lang = known_help_lang(v); },
     [](const Choices& c) { return text_or_null(c.help_lang); }},
}};

// setting_row() finds a row by its key's number.
constexpr bool rows_in_key_order()
{
    for (size_t i = 0; i < TABLE.size(); ++i)
        if (TABLE[i].key != static_cast<SettingKey>(i))
            return false;
    return true;
}
// A row out of place stops the build instead of making setting_row() return another setting. A
// forgotten row does too: it leaves an empty one at the end, whose key is number 0.
static_assert(rows_in_key_order());

} // namespace

const std::array<SettingRow, SETTING_COUNT>& setting_table() { return TABLE; }

const SettingRow& setting_row(SettingKey key) { return TABLE.at(static_cast<size_t>(key)); }

Choices read_choices(const Settings& file)
{
    Choices choices;
    for (const SettingRow& row : TABLE)
        row.read(file.get(row.key), choices);
    return choices;
}

} // namespace pimbrel
