#pragma once

#include "core/commands.h"

#include <string>

namespace pimbrel {

// What the dial's mouse and keys ask of the program; the controller answers.
class DialRequests
{
public:
    virtual ~DialRequests() = default;

    // Whether the alarm is up: then a press on the dial only ends it.
    virtual bool alarm_active() const = 0;
    // Ends the alarm and resets the countdown; `announce` flashes "STOP".
    virtual void end_alarm(bool announce) = 0;

    // Runs a command of COMMANDS: start or pause, reset, the opacity steps, ...
    virtual void execute(Command command) = 0;
    // Changes the set minutes by `step`, or sets them, ending any countdown.
    virtual void add_minutes(int step) = 0;
    virtual void set_minutes(int minutes) = 0;

    virtual void show_help() = 0;
    virtual void hide_window() = 0;
    // Esc: the help window goes first, then the dial.
    virtual void escape() = 0;

    // A short text in the hint line, e.g. the Ctrl reminder.
    virtual void show_reminder(const std::string& text) = 0;
    // The hovered button changed: the dial needs drawing.
    virtual void hover_changed() = 0;
    // A drag moves the window to (x, y) on the screen; the drop keeps it.
    virtual void move_window(int x, int y) = 0;
    virtual void window_dropped() = 0;
};

} // namespace pimbrel
