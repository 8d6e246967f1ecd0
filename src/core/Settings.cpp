#include "core/Settings.h"

#include "core/diagnostics.h"
#include "core/json_text.h"
#include "core/os.h"
#include "core/setting_table.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace pimbrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* FILE_NAME = "timer_config.json";
constexpr const char* APP_FOLDER = "Pimbrel";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr int INDENT = 2;
// Deeper values would recurse through the writer; no real settings file nests at all.
constexpr int MAX_DEPTH = 256;
constexpr std::size_t READ_CHUNK = 4096;

// Paths travel as UTF-8 text; these keep non-ASCII names intact on Windows too.
fs::path to_path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string from_path(const fs::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// The variable's value as a path; nothing when unset or empty.
std::optional<fs::path> env_path(const char* name)
{
#ifdef _WIN32
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
#else
    const char* value = std::getenv(name);
#endif
    if (value == nullptr || *value == 0)
        return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> config_base()
{
    if (auto appdata = env_path("APPDATA"))
        return appdata;
#ifdef _WIN32
    const auto home = env_path("USERPROFILE");
#else
    if (auto xdg = env_path("XDG_CONFIG_HOME"); xdg && xdg->is_absolute())
        return xdg;
    const auto home = env_path("HOME");
#endif
    if (!home)
        return std::nullopt;
    return *home / ".config";
}

void report(LogLevel level, const std::string& message) { log_event(LogTopic::Settings, level, message); }

// The file's bytes; nothing, reported, when there is no file or it cannot be read.
std::optional<std::string> read_bytes(const fs::path& path, const std::string& shown_path)
{
    errno = 0;
    const os::File in = os::open_file(path, "rb");
    if (!in) {
        const int error = errno;
        if (error == ENOENT)
            report(LogLevel::Note, "no settings file at " + shown_path + " yet; the defaults hold");
        else
            report(LogLevel::Failure,
                   "cannot open " + shown_path + ": " + std::generic_category().message(error) + "; the defaults hold");
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, READ_CHUNK> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0)
        bytes.append(chunk.data(), got);
    if (std::ferror(in.get()) != 0) {
        report(LogLevel::Failure, "cannot read " + shown_path + "; the defaults hold");
        return std::nullopt;
    }
    return bytes;
}

// One null per key: no number of the file to write back as it was.
Settings::Value no_number_texts()
{
    Settings::Value texts = Settings::defaults();
    for (auto& text : texts)
        text = nullptr;
    return texts;
}

} // namespace

std::string_view key_name(SettingKey key) { return setting_row(key).name; }

const Settings::Value& Settings::defaults()
{
    static const Value table = [] {
        const Choices defaults;
        Value d = Value::object();
        for (const SettingRow& row : setting_table())
            d[std::string(row.name)] = row.write(defaults);
        return d;
    }();
    return table;
}

Settings::Settings(std::string path, std::shared_ptr<BackgroundWriter> writer)
    : path_(std::move(path))
    , writer_(std::move(writer))
    , data_(defaults())
    , number_texts_(no_number_texts())
{
    load();
}

void Settings::load()
{
    try {
        const auto bytes = read_bytes(to_path(path_), path_);
        if (!bytes)
            return;
        // Notepad saved UTF-8 with a byte-order mark for years: the file is
        // the user's edit all the same, read as if it had none.
        std::string_view text = *bytes;
        if (text.starts_with(UTF8_BOM))
            text.remove_prefix(UTF8_BOM.size());
        auto parsed = json_text::parse(text, MAX_DEPTH);
        if (!parsed || !parsed->value.is_object()) {
            report(LogLevel::Failure,
                   path_ + (parsed ? " holds no JSON object" : " is not valid JSON")
                       + "; the defaults hold until the next change replaces it");
            return;
        }
        Value& members = parsed->value;
        Value& number_texts = parsed->number_texts;
        for (auto member = members.begin(); member != members.end(); ++member) {
            const auto slot = data_.find(member.key());
            if (slot == data_.end())
                continue;
            *slot = std::move(member.value());
            number_texts_[member.key()] = std::move(number_texts[member.key()]);
        }
        report(LogLevel::Note, "read " + path_);
    } catch (...) {
        // A file that cannot be read leaves the defaults.
        report(LogLevel::Failure, "cannot read " + path_ + ": " + current_exception_text());
    }
}

void Settings::save() const
{
    try {
        if (writer_)
            writer_->submit(path_, serialize());
        else
            write_atomically(*FileOps::system(), path_, serialize());
    } catch (...) {
        // Not remembered this time; the old file stays whole.
        report(LogLevel::Failure, "cannot save " + path_ + ": " + current_exception_text());
    }
}

bool Settings::wait_saved(std::chrono::milliseconds timeout) const { return !writer_ || writer_->wait(timeout); }

Settings::Value Settings::get(SettingKey key) const
{
    try {
        if (const auto it = data_.find(std::string(key_name(key))); it != data_.end())
            return *it;
    } catch (...) {
        report(LogLevel::Failure,
               "cannot read the setting " + std::string(key_name(key)) + ": " + current_exception_text());
    }
    return nullptr;
}

void Settings::set(SettingKey key, Value value)
{
    if (value.is_discarded())
        value = nullptr;
    const std::string name(key_name(key));
    data_[name] = std::move(value);
    number_texts_[name] = nullptr;
}

std::string Settings::serialize() const
{
    // Text that is not valid UTF-8 can only come from code; it gets U+FFFD rather than failing.
    std::string dumped;
    json_text::write(dumped, data_, number_texts_, INDENT);
    const std::string_view eol = os::text_line_end();
    if (eol == "\n")
        return dumped;
    // Raw newlines in the dump are all layout; those inside texts are escaped.
    std::string text;
    text.reserve(dumped.size() + dumped.size() / 8);
    for (const char c : dumped) {
        if (c == '\n')
            text += eol;
        else
            text += c;
    }
    return text;
}

std::string _config_path(const std::string& base_dir)
{
    try {
        if (const auto base = config_base()) {
            const fs::path folder = *base / APP_FOLDER;
            std::error_code error;
            fs::create_directories(folder, error);
            if (!error)
                return from_path(folder / FILE_NAME);
            report(LogLevel::Failure,
                   "cannot make the folder " + from_path(folder) + ": " + error.message()
                       + "; the settings go beside the program");
        }
        return from_path(to_path(base_dir) / FILE_NAME);
    } catch (...) {
        report(LogLevel::Failure, "cannot find the settings folder: " + current_exception_text());
        return FILE_NAME;
    }
}

} // namespace pimbrel
