#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

// How a later launch reaches the copy that runs: it asks that copy to bring
// its dial forward. activation_linux.cpp and activation_win.cpp hold each
// system's means.
namespace pimbrel::platform {

// Calls `bring_forward` on the event loop each time a later copy asks, for
// as long as the returned object lives; nothing where no channel can be
// opened. `settings_dir` keys the channel as it keys the single-instance guard.
std::unique_ptr<QObject> listen_for_launches(const std::string& settings_dir, std::function<void()> bring_forward);

// Asks the copy that runs to bring its dial forward; false when no copy
// could be reached.
bool ask_running_copy(const std::string& settings_dir);

} // namespace pimbrel::platform
