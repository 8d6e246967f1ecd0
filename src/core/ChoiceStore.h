#pragma once

#include "core/Choices.h"
#include "core/Settings.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace pimbrel {

// The user's choices: read from the settings file once, and saved key by
// key as the program changes them. A key the program has not changed keeps
// the value the file gave it, odd or not.
class ChoiceStore
{
public:
    // Without a writer, saves are on disk before they return.
    explicit ChoiceStore(std::string path, std::shared_ptr<BackgroundWriter> writer = nullptr);

    const Choices& choices() const { return choices_; }
    // Makes `edit` and saves the choice under `key`, changed or not: a step
    // at a bound still writes the value.
    void change(SettingKey key, const std::function<void(Choices&)>& edit);
    // The dial's place: both keys in one save.
    void save_position(int x, int y);
    // Waits, at most `timeout`, until every save so far is on disk or has failed.
    bool wait_saved(std::chrono::milliseconds timeout) const { return file_.wait_saved(timeout); }

private:
    void save(std::initializer_list<SettingKey> keys);

    Settings file_;
    Choices choices_;
};

} // namespace pimbrel
