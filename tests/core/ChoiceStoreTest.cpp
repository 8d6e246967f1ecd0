// The choices as the program holds them: each read through its reader, and
// saved key by key, the keys not changed left as the file wrote them.
#include "core/ChoiceStore.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pimbrel {
namespace {

class ChoiceStoreTest : public testing::Test
{
protected:
    // Fixed for the whole fixture, so a store built a second time in a test reads what the first
    // one saved.
    std::string path() const { return (dir_.path() / "timer_config.json").string(); }
    std::string saved() const { return test::slurp(path()); }
    bool holds(const std::string& member) const { return saved().find(member) != std::string::npos; }

    test::ScratchDir dir_;
};

TEST_F(ChoiceStoreTest, EachSettingIsReadAsTheProgramUsesIt)
{
    struct Case
    {
        std::optional<std::string> file;
        Choices want;
        bool placed = false;
    };
    // The row without a file has to come first: the loop writes a file only for rows that have one
    // and never removes it. Numbers may be stored as text for minutes and opacity but not for x,
    // minutes of 1e300 stop at 99, and "EN" is not taken for "en".
    const std::vector<Case> cases{
        {std::nullopt, Choices{}},
        {R"({"minutes": "12", "x": 10.5, "y": -4, "muted": "yes", "topmost": 0, "opacity": "0.5", "help_lang": "en"})",
         {12, 10.5, -4.0, true, false, 0.5, "en"},
         true},
        {R"({"minutes": 1e300, "x": "100", "y": 7, "opacity": false, "help_lang": "EN"})",
         {99, std::nullopt, 7.0, false, true, 0.3, std::nullopt}},
        {R"([1, 2])", Choices{}},
    };
    for (const Case& c : cases) {
        if (c.file)
            test::spill(path(), *c.file);
        const ChoiceStore store(path());
        EXPECT_EQ(store.choices(), c.want) << c.file.value_or("no file");
        // A place counts only with both coordinates: the third row has y alone, so position() is
        // empty although choices().y is 7.
        EXPECT_EQ(store.choices().position().has_value(), c.placed) << c.file.value_or("no file");
    }
}

TEST_F(ChoiceStoreTest, AChangeSavesItsKeyEvenUnchangedAndLeavesTheOthers)
{
    test::spill(path(), R"({"minutes": "7", "muted": "yes", "opacity": 0.30, "x": 12.5})");
    ChoiceStore store(path());

    // The value is the one already read, so only the text can show the write: 0.30 becomes 0.3,
    // and the comma in the search keeps 0.30 from matching.
    store.change(SettingKey::Opacity, [](Choices& c) { c.opacity = 0.3; });
    EXPECT_TRUE(holds("\"opacity\": 0.3,")) << saved();
    EXPECT_TRUE(holds("\"minutes\": \"7\",")) << saved();
    EXPECT_TRUE(holds("\"muted\": \"yes\",")) << saved();
    EXPECT_TRUE(holds("\"x\": 12.5,")) << saved();

    // The stored "yes" was read as true, so flipping it writes a plain false in its place.
    store.change(SettingKey::Muted, [](Choices& c) { c.muted = !c.muted; });
    EXPECT_TRUE(holds("\"muted\": false,")) << saved();

    store.save_position(-1920, 4);
    EXPECT_TRUE(holds("\"x\": -1920,")) << saved();
    EXPECT_TRUE(holds("\"y\": 4,")) << saved();
    EXPECT_TRUE(holds("\"minutes\": \"7\",")) << saved();

    EXPECT_EQ(ChoiceStore(path()).choices(), store.choices()) << "what is saved reads back the same";
}

} // namespace
} // namespace pimbrel
