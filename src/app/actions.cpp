#include "app/PimbrelUI.h"

#include "app/DialWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pimbrel {

namespace {

constexpr double FLASH_SECONDS = 1.4;

} // namespace

void PimbrelUI::action_toggle()
{
    if (_alarm_active) {
        _stop_alarm();
        core.reset();
        _render();
        return;
    }
    if (core.toggle())
        _flash(core.running() ? "START" : "PAUSE");
    else
        _flash("SET TIME");
    _render();
}

void PimbrelUI::action_reset()
{
    _stop_alarm();
    core.reset();
    _flash("RESET");
    _render();
}

void PimbrelUI::action_mute()
{
    muted = !muted;
    settings.set("muted", muted.load());
    settings.save();
    if (muted)
        alarm.stop();
    _flash(muted ? "MUTE" : "SOUND");
    _render();
}

double PimbrelUI::_clamp_opacity(const Settings::Value& value) { return clamp_opacity(value); }

void PimbrelUI::_apply_opacity()
{
    if (root)
        root->setWindowOpacity(_alarm_active ? OPACITY_MAX : opacity.load());
}

void PimbrelUI::set_opacity(double value)
{
    opacity = _clamp_opacity(value);
    _apply_opacity();
    settings.set("opacity", opacity.load());
    settings.save();
    _flash(std::to_string(static_cast<int>(std::lround(opacity * 100))) + "% OPAQUE");
    _render();
}

void PimbrelUI::adjust_opacity(double delta) { set_opacity(opacity + delta); }

void PimbrelUI::set_help_lang(const std::string& lang)
{
    if (lang != "ko" && lang != "en")
        return;
    help_lang = lang;
    settings.set("help_lang", lang);
    settings.save();
}

void PimbrelUI::action_topmost()
{
    topmost = !topmost;
    if (root)
        root->set_on_top(topmost);
    settings.set("topmost", topmost.load());
    settings.save();
    _flash(topmost ? "TOP ON" : "TOP OFF");
    _render();
}

void PimbrelUI::_remember_minutes()
{
    settings.set("minutes", core.set_minutes);
    settings.save();
}

void PimbrelUI::_flash(const std::string& text)
{
    _hint = text;
    _hint_until = clock.now() + FLASH_SECONDS;
}

void PimbrelUI::_stop_alarm()
{
    if (!_alarm_active)
        return;
    _alarm_active = false;
    alarm.stop();
    _apply_opacity();
}

} // namespace pimbrel
