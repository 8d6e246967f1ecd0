/*
 * Checks how Settings reads, keeps and writes its JSON file, and which folder _config_path picks
 * for it. Tests on the fixture build a Settings on file_, change or save it, then compare what
 * get() returns or the whole text of the file. Expected text is spelled with '\n' and goes through
 * native() before it is held against a file that save() wrote. Odd inputs sit in one table, which
 * a single parameterized test sends through round_trip().
 */
#include "core/Settings.h"

#include "core/os.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace pimbrel {
namespace {

namespace fs = std::filesystem;
using Value = Settings::Value;

// The layout with the system's line ends.
std::string native(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // With a line end of "\r\n", "{\n}" comes out as "{\r\n}"; a backslash followed by the
        // letter n, as in EscapesKept, stays as it is.
        if (c == '\n')
            out += os::text_line_end();
        else
            out += c;
    }
    return out;
}

// The exact text expected for untouched settings, with no line end after the closing brace.
// file_with({}) builds the same string, so a changed default has to be changed in both. ODD_FILES
// copies this while globals are initialised, so it must stay defined above that table.
const std::string DEFAULTS_FILE = "{\n"
                                  "  \"minutes\": 5,\n"
                                  "  \"x\": null,\n"
                                  "  \"y\": null,\n"
                                  "  \"muted\": false,\n"
                                  "  \"topmost\": true,\n"
                                  "  \"opacity\": 1.0,\n"
                                  "  \"help_lang\": null\n"
                                  "}";

const std::string EXAMPLE_FILE = "{\n"
                                 "  \"minutes\": 25,\n"
                                 "  \"x\": 1500,\n"
                                 "  \"y\": 700,\n"
                                 "  \"muted\": true,\n"
                                 "  \"topmost\": true,\n"
                                 "  \"opacity\": 0.8,\n"
                                 "  \"help_lang\": \"en\"\n"
                                 "}";

// The defaults file with some members' written values replaced.
std::string file_with(const std::map<std::string, std::string>& values)
{
    // The array sets the order of the lines, since a std::map would hand out its keys
    // alphabetically. A key in `values` that is not listed here is silently ignored, so a misspelt
    // one yields the default line.
    const std::pair<const char*, const char*> members[] = {
        {"minutes", "5"},    {"x", "null"},      {"y", "null"},         {"muted", "false"},
        {"topmost", "true"}, {"opacity", "1.0"}, {"help_lang", "null"},
    };
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, fallback] : members) {
        const auto given = values.find(key);
        text += separator;
        // Values go in as raw JSON text, so a string brings its own quotes, as in "\"ko\"", and a
        // nested value its own line breaks and indentation.
        text += std::string("  \"") + key + "\": " + (given != values.end() ? given->second : fallback);
        separator = ",\n";
    }
    return text + "\n}";
}

class SettingsFile : public testing::Test
{
protected:
    // Loads `content` (if any) and writes it back at once.
    std::string round_trip(const std::optional<std::string>& content)
    {
        if (content)
            test::spill(file_, *content);
        Settings(file_.string()).save();
        return test::slurp(file_);
    }

    // Must stay declared before file_: members are initialised in declaration order, and file_'s
    // initialiser calls dir_.path().
    test::ScratchDir dir_;
    fs::path file_ = dir_.path() / "timer_config.json";
};

TEST_F(SettingsFile, NoFileGivesDefaultsAndTheExactDefaultFile)
{
    const Settings settings(file_.string());
    EXPECT_EQ(settings.get(SettingKey::Minutes), 5);
    EXPECT_TRUE(settings.get(SettingKey::X).is_null());
    EXPECT_EQ(settings.get(SettingKey::Opacity), 1.0);
    EXPECT_EQ(settings.get(SettingKey::Topmost), true);
    EXPECT_FALSE(fs::exists(file_));

    settings.save();
    EXPECT_EQ(test::slurp(file_), native(DEFAULTS_FILE));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(SettingsFile, ChangedValuesAreWrittenExactlyAndReadBack)
{
    Settings settings(file_.string());
    settings.set(SettingKey::Minutes, 25);
    settings.set(SettingKey::X, 1500);
    settings.set(SettingKey::Y, 700);
    settings.set(SettingKey::Muted, true);
    settings.set(SettingKey::Topmost, true);
    settings.set(SettingKey::Opacity, 0.8);
    settings.set(SettingKey::HelpLang, "en");
    settings.save();
    EXPECT_EQ(test::slurp(file_), native(EXAMPLE_FILE));

    // Read back, the types survive: a whole number stays whole, a real stays real.
    const Settings reread(file_.string());
    EXPECT_TRUE(reread.get(SettingKey::Minutes).is_number_integer());
    EXPECT_EQ(reread.get(SettingKey::Minutes), 25);
    EXPECT_TRUE(reread.get(SettingKey::Opacity).is_number_float());
    EXPECT_EQ(reread.get(SettingKey::Opacity), 0.8);
    EXPECT_EQ(reread.get(SettingKey::HelpLang), "en");

    reread.save();
    EXPECT_EQ(test::slurp(file_), native(EXAMPLE_FILE));
    reread.save();
    EXPECT_EQ(test::slurp(file_), native(EXAMPLE_FILE));
}

TEST_F(SettingsFile, NegativePositionsAndTwoDecimalOpacity)
{
    Settings settings(file_.string());
    settings.set(SettingKey::X, -1920);
    settings.set(SettingKey::Y, -4);
    // 0.85 has no exact binary form, so the comparison also pins that the short decimal is written
    // and not a long expansion of the stored double.
    settings.set(SettingKey::Opacity, 0.85);
    settings.set(SettingKey::HelpLang, "ko");
    settings.save();
    EXPECT_EQ(test::slurp(file_),
              native(file_with({{"x", "-1920"}, {"y", "-4"}, {"opacity", "0.85"}, {"help_lang", "\"ko\""}})));
}

struct OddFile
{
    std::string name;
    std::string content;
    std::string written; // what the next save writes
};

// gtest finds this by argument-dependent lookup, so it must stay in OddFile's namespace. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const OddFile& file, std::ostream* out) { *out << file.name; }

class SettingsOddFile : public SettingsFile, public testing::WithParamInterface<OddFile>
{};

TEST_P(SettingsOddFile, IsReadAsExpected) { EXPECT_EQ(round_trip(GetParam().content), native(GetParam().written)); }

// In \0001 the octal escape ends after three digits, so it means a zero byte and then the
// character 1; \01 would be a single byte. The table passes the length, sizeof minus the
// terminator, because a std::string built from the bare pointer would stop after the first brace.
constexpr char UTF16_FILE[] = "{\0\"\0m\0\"\0:\0 \0001\0}\0";

// Input that is malformed or not an object is expected to lose everything, even keys before the
// fault: Truncated starts with "minutes": 12 and still comes back with 5. In a valid object
// numbers keep their spelling while the layout is redone. NestedNumbersKeepTheirDigits shows both:
// 1.50 stays 1.50, the second "a" replaces the first, so 3.0e0 is written and 2e999 is gone, and
// the array is spread over indented lines.
const OddFile ODD_FILES[] = {
    // Broken files: all defaults, replaced whole.
    {"Truncated", "{\n  \"minutes\": 12,\n  \"x\": 4", DEFAULTS_FILE},
    {"Empty", "", DEFAULTS_FILE},
    {"Array", "[{\"minutes\": 12}]", DEFAULTS_FILE},
    {"Number", "12", DEFAULTS_FILE},
    {"Null", "null", DEFAULTS_FILE},
    {"NotUtf8", "{\"minutes\": 12, \"help_lang\": \"caf\xE9\"}", DEFAULTS_FILE},
    {"Utf16", std::string(UTF16_FILE, sizeof UTF16_FILE - 1), DEFAULTS_FILE},
    {"TrailingText", "{\"minutes\": 12} and more", DEFAULTS_FILE},
    {"NaNLiteral", "{\"minutes\": 12, \"opacity\": NaN}", DEFAULTS_FILE},
    {"Comment", "{\"minutes\": 12 /* twelve */}", DEFAULTS_FILE},
    {"DeeplyNested", "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}", DEFAULTS_FILE},

    // Valid objects: known keys taken, whatever their type; others dropped.
    // A byte-order mark, as older Notepad writes: read, and written back without it.
    {"ByteOrderMark", "\xEF\xBB\xBF{\"minutes\": 12}", file_with({{"minutes", "12"}})},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF", DEFAULTS_FILE},
    {"UnknownKeyDropped", "{\"minutes\": 12, \"colour\": \"red\"}", file_with({{"minutes", "12"}})},
    {"KeysMatchExactly", "{\"Minutes\": 12, \"muted \": true}", DEFAULTS_FILE},
    {"OtherOrder",
     "{\"help_lang\": \"ko\", \"opacity\": 0.85, \"topmost\": false, \"muted\": true,"
     " \"y\": -20, \"x\": -1500, \"minutes\": 0}",
     file_with({{"minutes", "0"},
                {"x", "-1500"},
                {"y", "-20"},
                {"muted", "true"},
                {"topmost", "false"},
                {"opacity", "0.85"},
                {"help_lang", "\"ko\""}})},
    {"NullMinutesKept", "{\"minutes\": null}", file_with({{"minutes", "null"}})},
    {"TextForMutedKept", "{\"muted\": \"yes\"}", file_with({{"muted", "\"yes\""}})},
    {"NumbersKeepTheirKind", "{\"minutes\": 7.0, \"x\": 2.5, \"opacity\": 1, \"y\": 18446744073709551615}",
     file_with({{"minutes", "7.0"}, {"x", "2.5"}, {"opacity", "1"}, {"y", "18446744073709551615"}})},
    {"NestedValueKept", "{\"topmost\": [1, {\"a\": \"b\"}], \"x\": {}}",
     file_with({{"topmost", "[\n    1,\n    {\n      \"a\": \"b\"\n    }\n  ]"}, {"x", "{}"}})},
    {"NonAsciiWrittenRaw", "{\"help_lang\": \"\\u00e9\\ud55c\", \"muted\": \"\xED\x95\x9C\xEA\xB5\xAD\"}",
     file_with({{"help_lang", "\"\xC3\xA9\xED\x95\x9C\""}, {"muted", "\"\xED\x95\x9C\xEA\xB5\xAD\""}})},
    {"EscapesKept", "{\"help_lang\": \"a\\\"b\\\\c\\nd\"}", file_with({{"help_lang", "\"a\\\"b\\\\c\\nd\""}})},
    {"LastDuplicateWins", "{\"minutes\": 1, \"minutes\": 2}", file_with({{"minutes", "2"}})},

    // Numbers go back digit for digit, those beyond a double's range included.
    {"OverflowKeepsTheOtherKeys", "{\"minutes\": 25, \"muted\": true, \"opacity\": 0.8, \"x\": 1e400}",
     file_with({{"minutes", "25"}, {"muted", "true"}, {"opacity", "0.8"}, {"x", "1e400"}})},
    {"NumbersKeepTheirDigits",
     "{\"y\": 99999999999999999999, \"x\": 1000000000000000.0, \"opacity\": -1e400, \"minutes\": -0,"
     " \"muted\": 1E+02, \"topmost\": 0.10, \"help_lang\": 1e-400}",
     file_with({{"y", "99999999999999999999"},
                {"x", "1000000000000000.0"},
                {"opacity", "-1e400"},
                {"minutes", "-0"},
                {"muted", "1E+02"},
                {"topmost", "0.10"},
                {"help_lang", "1e-400"}})},
    {"LongDigitRun", "{\"minutes\": " + std::string(400, '9') + ", \"x\": -" + std::string(330, '1') + "}",
     file_with({{"minutes", std::string(400, '9')}, {"x", "-" + std::string(330, '1')}})},
    {"NestedNumbersKeepTheirDigits", "{\"topmost\": [1.50, {\"a\": 2e999, \"a\": 3.0e0}], \"x\": [[]]}",
     file_with({{"topmost", "[\n    1.50,\n    {\n      \"a\": 3.0e0\n    }\n  ]"}, {"x", "[\n    []\n  ]"}})},
    {"NumbersInsideTextsAreText", "{\"help_lang\": \"-1, 2e999 \\\" 3\", \"x\": 1.50, \"y\": 1e400}",
     file_with({{"help_lang", "\"-1, 2e999 \\\" 3\""}, {"x", "1.50"}, {"y", "1e400"}})},
    {"OverflowInABrokenFile", "{\"minutes\": 12, \"x\": 1e400", DEFAULTS_FILE},
    {"LeadingZeroIsNotANumber", "{\"x\": 01e400}", DEFAULTS_FILE},
};

INSTANTIATE_TEST_SUITE_P(Files, SettingsOddFile, testing::ValuesIn(ODD_FILES),
                         [](const testing::TestParamInfo<OddFile>& info) { return info.param.name; });

TEST_F(SettingsFile, NumbersBeyondRangeReadAsInfinityUntilSet)
{
    test::spill(file_, "{\"x\": 1e400, \"y\": -1e400, \"opacity\": " + std::string(400, '9') + "}");
    Settings settings(file_.string());
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(settings.get(SettingKey::X).get<double>(), inf);
    EXPECT_EQ(settings.get(SettingKey::Y).get<double>(), -inf);
    EXPECT_EQ(settings.get(SettingKey::Opacity).get<double>(), inf);

    // A value set since is written as the program writes it.
    settings.set(SettingKey::X, 1500);
    // Equal to the default, so "opacity" is missing from the replaced values below. "y" was not
    // set and keeps its text -1e400, though get() reports it as minus infinity.
    settings.set(SettingKey::Opacity, 1.0);
    settings.save();
    EXPECT_EQ(test::slurp(file_), native(file_with({{"x", "1500"}, {"y", "-1e400"}})));
}

TEST_F(SettingsFile, GetReturnsTheFileValueNotTheDefault)
{
    test::spill(file_, "{\"minutes\": null, \"muted\": \"yes\", \"extra\": 1}");
    const Settings settings(file_.string());
    // A key present in the file beats the default even when its value is null or of another type;
    // the default stands in for an absent key, here Topmost.
    EXPECT_TRUE(settings.get(SettingKey::Minutes).is_null());
    EXPECT_EQ(settings.get(SettingKey::Muted), "yes");
    EXPECT_EQ(settings.get(SettingKey::Topmost), true);
}

TEST_F(SettingsFile, SetTypedValueReplacesOddOne)
{
    test::spill(file_, "{\"muted\": \"yes\"}");
    Settings settings(file_.string());
    settings.set(SettingKey::Muted, true);
    settings.save();
    EXPECT_EQ(test::slurp(file_), native(file_with({{"muted", "true"}})));
}

TEST_F(SettingsFile, InvalidTextSetByCodeStillSaves)
{
    Settings settings(file_.string());
    // The byte E9 alone is not valid UTF-8. In a file it costs the whole content, as in the
    // NotUtf8 case, but set in code it must not stop the save: U+FFFD, the bytes EF BF BD, is
    // written in its place.
    settings.set(SettingKey::HelpLang, "caf\xE9");
    settings.save();
    EXPECT_EQ(test::slurp(file_), native(file_with({{"help_lang", "\"caf\xEF\xBF\xBD\""}})));
}

TEST_F(SettingsFile, FailedSaveLeavesOldFileAndKeepsValueInMemory)
{
    // Written without native() and compared below without it, so the check is for the very same
    // text.
    test::spill(file_, EXAMPLE_FILE);
    Settings settings(file_.string());
    settings.set(SettingKey::Minutes, 40);
    // A folder in the temporary file's place makes the write fail even for root.
    fs::create_directory(file_.string() + ".tmp");
    // Must return normally, as an exception would fail the test. The value 40 stays in memory
    // although the file still says 25.
    settings.save();
    EXPECT_EQ(test::slurp(file_), EXAMPLE_FILE);
    EXPECT_EQ(settings.get(SettingKey::Minutes), 40);

    const Settings homeless((dir_.path() / "missing" / "timer_config.json").string());
    homeless.save();
    EXPECT_FALSE(fs::exists(dir_.path() / "missing"));
}

TEST_F(SettingsFile, LeftoverTemporaryFileIsOverwritten)
{
    // Far longer than the settings text, so a write that did not truncate would leave a tail of
    // x's and fail the comparison.
    test::spill(file_.string() + ".tmp", std::string(4096, 'x'));
    Settings(file_.string()).save();
    EXPECT_EQ(test::slurp(file_), native(DEFAULTS_FILE));
}

// Sets or clears an environment variable for one test and restores it after.
class ScopedEnv
{
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
    {
        // Copied before put() runs, because changing the environment may invalidate the pointer
        // from getenv. If the variable is unset, old_ stays empty and the destructor removes the
        // variable again.
        if (const char* old = std::getenv(name_.c_str()))
            old_ = old;
        put(value);
    }
    ~ScopedEnv() { put(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void put(const std::optional<std::string>& value)
    {
#ifdef _WIN32
        // _putenv_s with an empty string removes the variable, so on Windows an empty value and no
        // value come to the same.
        _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
        // Here an empty string leaves the variable set but empty, which differs from unset; the
        // "appdata empty" case tests just that. The final 1 makes setenv overwrite an existing
        // value.
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

#ifdef _WIN32
constexpr const char* HOME_VARIABLE = "USERPROFILE";
constexpr bool XDG_HONOURED = false;
#else
constexpr const char* HOME_VARIABLE = "HOME";
constexpr bool XDG_HONOURED = true;
#endif

// The cases pin the order of choice: a non-empty APPDATA, then an absolute XDG_CONFIG_HOME where
// it is honoured, then .config under home. The folder passed as the argument serves when the
// chosen one cannot be created.
TEST(SettingsPath, ChoosesAndCreatesTheFolder)
{
    const test::ScratchDir dir;
    const fs::path& root = dir.path();
    // A plain file: no folder can be created beneath it, which forces the fallback to "program".
    test::spill(root / "a-file", "");
    fs::create_directory(root / "program");
    const std::string relative = "relative/config";

    struct Case
    {
        const char* name;
        std::optional<std::string> appdata;
        std::optional<std::string> xdg;
        fs::path folder; // where the file goes
    };
    // The cases share root, so folders made by one still exist for the next. The first must stay
    // first: it needs "roaming" to be absent to show that missing parents are created.
    const Case cases[] = {
        {"appdata, parents created", (root / "roaming" / "deep").string(), std::nullopt,
         root / "roaming" / "deep" / "Pimbrel"},
        {"appdata wins over xdg", (root / "roaming").string(), (root / "xdg").string(), root / "roaming" / "Pimbrel"},
        {"appdata empty", "", std::nullopt, root / "home" / ".config" / "Pimbrel"},
        {"appdata unset", std::nullopt, std::nullopt, root / "home" / ".config" / "Pimbrel"},
        {"xdg absolute", std::nullopt, (root / "xdg").string(),
         XDG_HONOURED ? root / "xdg" / "Pimbrel" : root / "home" / ".config" / "Pimbrel"},
        {"xdg relative ignored", std::nullopt, relative, root / "home" / ".config" / "Pimbrel"},
        {"folder cannot be made", (root / "a-file").string(), std::nullopt, root / "program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnv appdata("APPDATA", c.appdata);
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnv home(HOME_VARIABLE, (root / "home").string());

        const std::string path = _config_path((root / "program").string());
        EXPECT_EQ(path, (c.folder / "timer_config.json").string());
        EXPECT_TRUE(fs::is_directory(c.folder));
        // An existing folder is fine the second time.
        EXPECT_EQ(_config_path((root / "program").string()), path);
    }
    // A relative path would resolve against the working directory, so a folder appearing there
    // would show that the variable had been used.
    EXPECT_FALSE(fs::exists(relative));
}

} // namespace
} // namespace pimbrel
