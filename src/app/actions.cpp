#include "app/PimbrelUI.h"

#include "core/setting_readers.h"
#include "dial/DialWindow.h"

#include <cmath>
#include <string>

namespace pimbrel {

namespace {

constexpr double FLASH_SECONDS = 1.4;

} // namespace

void PimbrelUI::action_toggle()
{
    if (alarm_active_) {
        stop_alarm();
        core_.reset();
        render();
        return;
    }
    if (core_.toggle())
        set_flash(core_.running() ? "START" : "PAUSE");
    else
        set_flash("SET TIME");
    render();
}

void PimbrelUI::action_reset()
{
    stop_alarm();
    core_.reset();
    set_flash("RESET");
    render();
}

void PimbrelUI::end_alarm(bool announce)
{
    stop_alarm();
    core_.reset();
    if (announce)
        set_flash("STOP");
    render();
}

void PimbrelUI::action_mute()
{
    muted_ = !muted_;
    update_tray_checks();
    settings_.set("muted", muted_);
    settings_.save();
    if (muted_)
        alarm_.stop();
    set_flash(muted_ ? "MUTE" : "SOUND");
    render();
}

void PimbrelUI::apply_opacity()
{
    if (window_)
        window_->setWindowOpacity(alarm_active_ ? OPACITY_MAX : opacity_);
}

void PimbrelUI::set_opacity(double value)
{
    opacity_ = clamp_opacity(value);
    update_tray_checks();
    apply_opacity();
    settings_.set("opacity", opacity_);
    settings_.save();
    set_flash(std::to_string(static_cast<int>(std::lround(opacity_ * 100))) + "% OPAQUE");
    render();
}

void PimbrelUI::adjust_opacity(double delta) { set_opacity(opacity_ + delta); }

void PimbrelUI::set_help_lang(const std::string& lang)
{
    if (lang != "ko" && lang != "en")
        return;
    help_lang_ = lang;
    settings_.set("help_lang", lang);
    settings_.save();
}

void PimbrelUI::action_topmost()
{
    topmost_ = !topmost_;
    update_tray_checks();
    if (window_)
        window_->set_on_top(topmost_);
    settings_.set("topmost", topmost_);
    settings_.save();
    set_flash(topmost_ ? "TOP ON" : "TOP OFF");
    render();
}

void PimbrelUI::add_minutes(int step)
{
    stop_alarm();
    core_.adjust_minutes(step);
    remember_minutes();
    set_flash(std::to_string(core_.set_minutes) + " MIN");
    render();
}

void PimbrelUI::set_minutes(int minutes)
{
    stop_alarm();
    core_.apply_minutes(minutes);
    remember_minutes();
    set_flash(std::to_string(minutes) + " MIN");
    render();
}

void PimbrelUI::show_reminder(const std::string& text)
{
    set_flash(text);
    render();
}

void PimbrelUI::hover_changed() { render(); }

void PimbrelUI::remember_minutes()
{
    settings_.set("minutes", core_.set_minutes);
    settings_.save();
}

void PimbrelUI::set_flash(const std::string& text)
{
    flash_ = text;
    flash_until_ = clock_.now() + FLASH_SECONDS;
}

void PimbrelUI::stop_alarm()
{
    if (!alarm_active_)
        return;
    alarm_active_ = false;
    alarm_.stop();
    apply_opacity();
}

} // namespace pimbrel
