#pragma once

#include "core/commands.h"

#include <string>

namespace pimbrel {

// What the dial's mouse and keys ask of the program; the controller answers.
class DialRequests
{
public:
    virtual ~DialRequests() = default;

    // Runs `command` of COMMANDS, whatever asks for it: a key, a button, a
    // press on the face. False when the session left a press to the dial,
    // which may then drag.
    virtual bool execute(Command command) = 0;
    // Changes the set minutes by `step`, or sets them, ending any countdown.
    virtual void add_minutes(int step) = 0;
    virtual void set_minutes(int minutes) = 0;

    // A short text in the hint line, e.g. the Ctrl reminder.
    virtual void show_reminder(const std::string& text) = 0;
    // A drag moves the window to (x, y) on the screen; the drop keeps it.
    virtual void move_window(int x, int y) = 0;
    virtual void window_dropped() = 0;
};

} // namespace pimbrel
