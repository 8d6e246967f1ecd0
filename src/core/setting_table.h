#pragma once

#include "core/Choices.h"
#include "core/Settings.h"
#include "core/setting_readers.h"

#include <array>
#include <string_view>

namespace pimbrel {

// How one setting goes between the file and the program.
struct SettingRow
{
    SettingKey key;
    std::string_view name;                       // as the file spells it
    void (*read)(const SettingValue&, Choices&); // any stored value, made usable
    SettingValue (*write)(const Choices&);       // of Choices{}: the file's default
};

// Every setting, in file order.
const std::array<SettingRow, SETTING_COUNT>& setting_table();

const SettingRow& setting_row(SettingKey key);

// The choices the file holds, each through its reader.
Choices read_choices(const Settings& file);

} // namespace pimbrel
