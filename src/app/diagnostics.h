#pragma once

#include <QLoggingCategory>

#include <string>

// The program's diagnostic log: Qt logging categories under "pimbrel.",
// all off unless QT_LOGGING_RULES turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcScreen)
Q_DECLARE_LOGGING_CATEGORY(lcAlarm)

namespace pimbrel {

// Silences every message, Qt's own included, unless the user's
// QT_LOGGING_RULES turns its category on, and routes the Qt-free parts'
// reports into the categories. Runs first thing in main().
void start_diagnostics();

// Where the system gives a program no terminal to write to, the messages
// that are turned on are also appended to pimbrel.log beside the settings
// file `config_path`.
void keep_diagnostics_beside(const std::string& config_path);

} // namespace pimbrel
