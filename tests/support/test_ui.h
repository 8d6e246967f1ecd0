#pragma once

#include "app/PimbrelUI.h"
#include "core/Geometry.h"
#include "help/HelpWindow.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pimbrel::test {

// The controller as tests drive it: owns a PimbrelUI, makes its requests as
// the dial, the tray and the help window do, and reads back what it shows.
class TestUi
{
public:
    template <class... Args>
    explicit TestUi(Args&&... args) : ui_(std::make_unique<PimbrelUI>(std::forward<Args>(args)...))
    {}

    PimbrelUI& app() const { return *ui_; }

    // --- what the user and the system ask for
    void run() { ui_->run(); }
    void tick() { ui_->tick(); }
    void quit_app() { ui_->quit_app(); }
    void post(std::function<void()> fn) { ui_->post(std::move(fn)); }
    void show_window() { ui_->execute(Command::Show); }
    void hide_window() { ui_->execute(Command::Hide); }
    void toggle_window() { ui_->execute(Command::ShowHide); }
    void move_window(int x, int y) { ui_->move_window(x, y); }
    void rescale(double scale) { ui_->rescale(scale); }
    void execute(Command command) { ui_->execute(command); }
    void action_toggle() { ui_->execute(Command::StartPause); }
    void action_reset() { ui_->execute(Command::Reset); }
    void action_mute() { ui_->execute(Command::Mute); }
    void action_topmost() { ui_->execute(Command::OnTop); }
    void set_opacity(double value) { ui_->set_opacity(value); }
    void set_minutes(int minutes) { ui_->set_minutes(minutes); }
    // A press on the dial's face: with `left`, the one that flashes STOP
    // when it ends the alarm.
    void press_dial(bool left) { ui_->execute(left ? Command::Press : Command::RightPress); }
    void show_reminder(const std::string& text) { ui_->show_reminder(text); }
    void show_help() { ui_->execute(Command::ShowHelp); }
    void close_help() { ui_->execute(Command::CloseHelp); }
    void set_help_lang(const std::string& lang) { ui_->set_help_lang(lang); }

    // --- what it shows
    const TimerCore& timer() const { return ui_->session_.timer(); }
    bool alarm_active() const { return ui_->session_.alarm_active(); }
    bool muted() const { return ui_->muted(); }
    bool topmost() const { return ui_->topmost(); }
    double opacity() const { return ui_->opacity(); }
    std::string help_lang() const { return ui_->help_lang(); }
    bool help_open() const { return ui_->help_open(); }
    bool hidden() const { return !ui_->session_.view().dial; }
    bool quitting() const { return ui_->quitting_; }
    // The flash text while it lasts, else "".
    std::string flash_text() const { return ui_->session_.flash_at(ui_->clock_.now()); }
    DialState dial_state() const { return ui_->dial_state(ui_->snapshot()); }
    // Absent once the program quits.
    DialWindow* window() const { return ui_->window_.get(); }
    TrayIcon* tray() const { return ui_->tray_.get(); }
    HelpWindow* help_window() const { return ui_->help_.data(); }
    const Geometry& geometry() const { return *ui_->geometry_; }
    double next_tick_at() const { return ui_->next_tick_at_; }
    bool sound_prepared() const { return ui_->alarm_.prepared(); }
    // Lets the prepared sound go when set, after its interval.
    QTimer* sound_release_timer() const { return ui_->sound_release_timer_.get(); }
    // Waits, at most `limit`, for the settings saved so far to reach the disk.
    bool wait_saved(std::chrono::milliseconds limit) const { return ui_->session_.wait_saved(limit); }

private:
    std::unique_ptr<PimbrelUI> ui_;
};

} // namespace pimbrel::test
