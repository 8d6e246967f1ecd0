// Any bytes as the settings file: loading, every reader of a setting and
// saving must neither crash nor lose the file's shape, and what is saved
// must load back as the same settings.
#include "core/Settings.h"
#include "support/fake_clock.h"
#include "core/TimerCore.h"
#include "core/json_text.h"
#include "core/setting_readers.h"
#include "core/setting_table.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using pimbrel::SettingKey;
using pimbrel::Settings;
using Value = Settings::Value;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// The saved file's members; aborts unless it is one object of exactly the seven keys in order.
pimbrel::json_text::Document reread(const std::string& path)
{
    auto doc = pimbrel::json_text::parse(pimbrel::test::slurp(path), 1000);
    require(doc.has_value() && doc->value.is_object());
    const Value& defaults = Settings::defaults();
    require(doc->value.size() == defaults.size());
    auto member = doc->value.begin();
    for (auto key = defaults.begin(); key != defaults.end(); ++key, ++member)
        require(member.key() == key.key());
    return *std::move(doc);
}

// What the controller sets each key to once the user has changed it,
// worked out from the readers as the controller does at start-up.
Value program_value(const Settings& settings, SettingKey key)
{
    const pimbrel::FakeClock clock;
    if (key == SettingKey::Minutes) {
        const pimbrel::TimerCore core(clock, pimbrel::minutes_setting(settings.get(key)));
        require(core.set_minutes() >= pimbrel::MIN_MINUTES && core.set_minutes() <= pimbrel::MAX_MINUTES);
        return core.set_minutes();
    }
    if (key == SettingKey::X || key == SettingKey::Y) {
        // A dial placed on a 1920 x 1080 screen, as the window does it.
        constexpr int SIZE = 165;
        const auto pos = pimbrel::read_choices(settings).position();
        const bool on_screen =
            pos && -SIZE + 60 < pos->first && pos->first < 1920 - 60 && -20 < pos->second && pos->second < 1080 - 60;
        const int x = on_screen ? static_cast<int>(pos->first) : 1715;
        const int y = on_screen ? static_cast<int>(pos->second) : 795;
        return key == SettingKey::X ? x : y;
    }
    if (key == SettingKey::Muted || key == SettingKey::Topmost)
        return pimbrel::truth(settings.get(key));
    if (key == SettingKey::Opacity) {
        const double opacity = pimbrel::clamp_opacity(settings.get(key));
        require(opacity >= pimbrel::OPACITY_MIN && opacity <= pimbrel::OPACITY_MAX);
        return opacity;
    }
    return pimbrel::known_help_lang(settings.get(key)).value_or("en");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pimbrel::test::ScratchDir dir;
    const std::string path = (dir.path() / "timer_config.json").string();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pimbrel::test::spill(path, std::string(bytes));

    Settings settings(path);
    settings.save();
    const std::string first = pimbrel::test::slurp(path);
    const auto first_doc = reread(path);
    // Saved unchanged, the file loads back as the same settings and saves the same bytes.
    const Settings loaded(path);
    for (const SettingKey key : pimbrel::SETTING_KEYS)
        require(loaded.get(key) == settings.get(key));
    loaded.save();
    require(pimbrel::test::slurp(path) == first);

    // The user changes some settings; the others keep their written form.
    const unsigned changed = size == 0 ? 0x7f : data[size / 2];
    unsigned bit = 1;
    for (const SettingKey key : pimbrel::SETTING_KEYS) {
        if ((changed & bit) != 0)
            settings.set(key, program_value(loaded, key));
        bit <<= 1;
    }
    settings.save();
    const auto last_doc = reread(path);
    const Settings last(path);
    bit = 1;
    for (const SettingKey key : pimbrel::SETTING_KEYS) {
        require(last.get(key) == settings.get(key));
        const std::string name(pimbrel::key_name(key));
        if ((changed & bit) == 0)
            require(last_doc.number_texts[name] == first_doc.number_texts[name]);
        bit <<= 1;
    }
    return 0;
}
