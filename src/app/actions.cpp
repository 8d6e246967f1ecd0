#include "app/PimbrelUI.h"

#include "dial/DialWindow.h"

namespace pimbrel {

// Each request goes to the session at one reading of the clock; what it
// changed is carried out on the sound and the windows, then shown.
bool PimbrelUI::execute(Command command)
{
    const Change change = session_.execute(command, clock_.now(), facts());
    apply(change);
    return !change.passed;
}

void PimbrelUI::set_opacity(double value) { apply(session_.set_opacity(value, clock_.now())); }

void PimbrelUI::set_help_lang(const std::string& lang) { session_.set_help_lang(lang); }

void PimbrelUI::add_minutes(int step) { apply(session_.add_minutes(step, clock_.now())); }

void PimbrelUI::set_minutes(int minutes) { apply(session_.set_minutes(minutes, clock_.now())); }

void PimbrelUI::show_reminder(const std::string& text) { apply(session_.show_reminder(text, clock_.now())); }

void PimbrelUI::apply(const Change& change)
{
    if (change.sound != Sound::Keep)
        sound(change.sound);
    if (change.on_top && window_)
        window_->set_on_top(topmost());
    if (change.quit) {
        quit_app();
        return;
    }
    if (change.dial)
        follow_dial();
    if (change.help)
        follow_help();
    if (change.opacity)
        apply_opacity();
    if (change.choices)
        update_tray_checks();
    if (change.shows)
        render(change.shot, change.answer);
}

void PimbrelUI::apply_opacity()
{
    // The value comes from the session's window_opacity(), not straight from the user's chosen
    // opacity.
    if (window_)
        window_->setWindowOpacity(session_.window_opacity());
}

} // namespace pimbrel
