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
        settings_.change(SettingKey::Muted, [](Choices& c) { c.muted = !c.muted; });
        if (muted())
            alarm_.stop();
        return muted() ? "MUTE" : "SOUND";
    case Command::OnTop:
        settings_.change(SettingKey::Topmost, [](Choices& c) { c.topmost = !c.topmost; });
        if (window_)
            window_->set_on_top(topmost());
        return topmost() ? "TOP ON" : "TOP OFF";
    case Command::OpacityPreset:
        // A preset carries its value: set_opacity.
        break;
    case Command::OpacityDown:
        return change_opacity(opacity() - OPACITY_STEP);
    case Command::OpacityUp:
        return change_opacity(opacity() + OPACITY_STEP);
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
    if (command_entry(command).shows)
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

void PimbrelUI::end_alarm(bool announce)
{
    stop_alarm();
    core_.reset();
    render_with(announce ? std::optional<std::string>("STOP") : std::nullopt);
}

void PimbrelUI::apply_opacity()
{
    if (window_)
        window_->setWindowOpacity(alarm_active_ ? OPACITY_MAX : opacity());
}

std::string PimbrelUI::change_opacity(double value)
{
    settings_.change(SettingKey::Opacity, [value](Choices& c) { c.opacity = clamp_opacity(value); });
    apply_opacity();
    return std::to_string(static_cast<int>(std::lround(opacity() * 100))) + "% OPAQUE";
}

void PimbrelUI::set_opacity(double value) { finish(Command::OpacityPreset, change_opacity(value)); }

void PimbrelUI::set_help_lang(const std::string& lang)
{
    if (is_help_lang(lang))
        settings_.change(SettingKey::HelpLang, [&lang](Choices& c) { c.help_lang = lang; });
}

void PimbrelUI::add_minutes(int step)
{
    stop_alarm();
    core_.adjust_minutes(step);
    remember_minutes();
}

void PimbrelUI::set_minutes(int minutes)
{
    stop_alarm();
    core_.apply_minutes(minutes);
    remember_minutes();
}

void PimbrelUI::remember_minutes()
{
    settings_.change(SettingKey::Minutes, [this](Choices& c) { c.minutes = core_.set_minutes(); });
    render_with(std::to_string(core_.set_minutes()) + " MIN");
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
