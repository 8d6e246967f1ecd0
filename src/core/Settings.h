#pragma once

#include "core/BackgroundWriter.h"
#include "core/SettingKey.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace pimbrel {

// The key as the file spells it: "minutes", "x", "help_lang", ...
std::string_view key_name(SettingKey key);

// The user's remembered choices, kept in one small JSON file and written
// whole, through a temporary file and an atomic replace, after every change.
class Settings
{
public:
    using Value = nlohmann::ordered_json;

    // The seven keys in file order, with their defaults.
    static const Value& defaults();

    // Without a writer, save() writes the file before it returns.
    explicit Settings(std::string path, std::shared_ptr<BackgroundWriter> writer = nullptr);

    void load();
    void save() const;
    // Waits until every save so far is on disk or has failed, at most
    // `timeout`; true when they all have.
    bool wait_saved(std::chrono::milliseconds timeout) const;
    Value get(SettingKey key) const;
    void set(SettingKey key, Value value);

    const std::string& path() const { return path_; }
    // The whole file as save() writes it.
    std::string serialize() const;

private:
    std::string path_;
    std::shared_ptr<BackgroundWriter> writer_;
    Value data_;
    // The original text of each number read from the file, per key, until
    // the key is set; written back in place of the number's own form.
    Value number_texts_;
};

// Resolves the settings file's path and creates its folder; `base_dir` is the
// fallback when the folder cannot be made.
std::string _config_path(const std::string& base_dir);

} // namespace pimbrel
