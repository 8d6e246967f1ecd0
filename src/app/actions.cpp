#include "app/PimbrelUI.h"

#include "core/setting_readers.h"
#include "dial/DialWindow.h"

#include <cmath>
#include <string>

namespace pimbrel {

namespace {

constexpr double FLASH_SECONDS = 1.4;

} // namespace

void PimbrelUI::execute(Command command) { finish(command, perform(command)); }

std::optional<std::string> PimbrelUI::perform(Command command)
{
    switch (command) {
    case Command::ShowHide:
        toggle_window();
        break;
    case Command::StartPause:
        if (alarm_active_) {
            stop_alarm();
            core_.reset();
            break;
        }
        if (!core_.toggle())
            return "SET TIME";
        return core_.running() ? "START" : "PAUSE";
    case Command::Reset:
        stop_alarm();
        core_.reset();
        return "RESET";
    case Command::Mute:
        muted_ = !muted_;
        if (muted_)
            alarm_.stop();
        return muted_ ? "MUTE" : "SOUND";
    case Command::OnTop:
        topmost_ = !topmost_;
        if (window_)
            window_->set_on_top(topmost_);
        return topmost_ ? "TOP ON" : "TOP OFF";
    case Command::OpacityPreset:
        // A preset carries its value: set_opacity.
        break;
    case Command::OpacityDown:
        return change_opacity(opacity_ - OPACITY_STEP);
    case Command::OpacityUp:
        return change_opacity(opacity_ + OPACITY_STEP);
    case Command::ShowHelp:
        show_help();
        break;
    case Command::ToggleHelp:
        toggle_help();
        break;
    case Command::Quit:
        quit_app();
        break;
    }
    return std::nullopt;
}

void PimbrelUI::finish(Command command, const std::optional<std::string>& flash)
{
    const CommandEntry& entry = command_entry(command);
    if (entry.setting) {
        remember(*entry.setting);
        update_tray_checks();
    }
    if (entry.shows)
        render_with(flash);
}

void PimbrelUI::render_with(const std::optional<std::string>& flash)
{
    const double now = clock_.now();
    if (flash) {
        flash_ = *flash;
        flash_until_ = now + FLASH_SECONDS;
    }
    render(now);
}

void PimbrelUI::remember(SettingKey key)
{
    switch (key) {
    case SettingKey::Minutes:
        settings_.set(key, core_.set_minutes());
        break;
    case SettingKey::Muted:
        settings_.set(key, muted_);
        break;
    case SettingKey::Topmost:
        settings_.set(key, topmost_);
        break;
    case SettingKey::Opacity:
        settings_.set(key, opacity_);
        break;
    case SettingKey::HelpLang:
        settings_.set(key, help_lang_);
        break;
    case SettingKey::X:
    case SettingKey::Y:
        if (!window_)
            return;
        settings_.set(key, key == SettingKey::X ? window_->x() : window_->y());
        break;
    }
    settings_.save();
}

void PimbrelUI::end_alarm(bool announce)
{
    stop_alarm();
    core_.reset();
    render_with(announce ? std::optional<std::string>("STOP") : std::nullopt);
}

void PimbrelUI::apply_opacity()
{
    if (window_)
        window_->setWindowOpacity(alarm_active_ ? OPACITY_MAX : opacity_);
}

std::string PimbrelUI::change_opacity(double value)
{
    opacity_ = clamp_opacity(value);
    apply_opacity();
    return std::to_string(static_cast<int>(std::lround(opacity_ * 100))) + "% OPAQUE";
}

void PimbrelUI::set_opacity(double value) { finish(Command::OpacityPreset, change_opacity(value)); }

void PimbrelUI::set_help_lang(const std::string& lang)
{
    if (lang != "ko" && lang != "en")
        return;
    help_lang_ = lang;
    remember(SettingKey::HelpLang);
}

void PimbrelUI::add_minutes(int step)
{
    stop_alarm();
    core_.adjust_minutes(step);
    remember(SettingKey::Minutes);
    render_with(std::to_string(core_.set_minutes()) + " MIN");
}

void PimbrelUI::set_minutes(int minutes)
{
    stop_alarm();
    core_.apply_minutes(minutes);
    remember(SettingKey::Minutes);
    render_with(std::to_string(minutes) + " MIN");
}

void PimbrelUI::show_reminder(const std::string& text) { render_with(text); }

void PimbrelUI::hover_changed() { render(); }

void PimbrelUI::stop_alarm()
{
    if (!alarm_active_)
        return;
    alarm_active_ = false;
    alarm_.stop();
    apply_opacity();
}

} // namespace pimbrel
