/*
 * Turns stored setting values of many kinds into usable ones, with neither a file nor a session
 * involved. Minutes take two steps, a reader that accepts numbers and texts and then the timer's
 * own clamp to 0 to 99, while opacity is read, rounded and bounded in one call. A position needs
 * two rows of the setting table to fill the same Choices, which gives a pair only when both parts
 * are usable. Values that cannot be read fall back to a default or to nothing.
 */
#include "core/TimerCore.h"
#include "core/setting_readers.h"
#include "core/setting_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace pimbrel {
namespace {

using Value = SettingValue;
const double INF = std::numeric_limits<double>::infinity();

TEST(SettingReaders, MinutesOfAnyTextOrNumberNeverThrow)
{
    // Texts are judged by their digits, however many there are: 400 nines clamp to 99 and forty
    // leading zeros before 12 change nothing. A sign needs digits after it. An infinite number
    // gives the default 5, while the huge but finite 1e300 clamps to 99.
    const std::pair<Value, int> cases[] = {
        {Value(std::string(400, '9')), 99},
        {Value("-" + std::string(330, '9')), 0},
        {Value(" +" + std::string(40, '0') + "12 "), 12},
        {Value("-0"), 0},
        {Value("+"), 5},
        {Value("-"), 5},
        {Value("+-3"), 5},
        {Value("1e5"), 5},
        {Value("12a"), 5},
        {Value("\xEF\xBC\x91"), 5}, // a full-width digit
        {Value(INF), 5},
        {Value(-INF), 5},
        {Value(1e300), 99},
        {Value(-1e300), 0},
        {Value(7.9), 7},
    };
    for (const auto& [value, want] : cases)
        EXPECT_EQ(TimerCore::clamp(minutes_setting(value)), want) << value.dump();
}

TEST(SettingReaders, OpacityOfAnyStoredValue)
{
    // Rounding to hundredths comes with the bounds 0.3 and 1.0: 0.333 gives 0.33, and 0.2949 ends
    // at 0.3. False and true count as 0 and 1. Unreadable values and NaN give 1.0, but negative
    // infinity goes to the lower bound.
    const std::pair<Value, double> cases[] = {
        {Value(), 1.0},
        {Value("abc"), 1.0},
        {Value::array({0.5}), 1.0},
        {Value::object(), 1.0},
        {Value("0.5"), 0.5},
        {Value(0.333), 0.33},
        {Value(0.2949), 0.3},
        {Value(1.004), 1.0},
        {Value(false), 0.3},
        {Value(true), 1.0},
        {Value(std::nan("")), 1.0},
        {Value(INF), 1.0},
        {Value(-INF), 0.3},
        {Value(0.85), 0.85},
        {Value(7), 1.0},
        {Value(" 0.75 "), 0.75},
        {Value("0.5abc"), 1.0},
        {Value(""), 1.0},
        // Texts beyond a double's range clamp like the numbers they spell.
        {Value("1e400"), 1.0},
        {Value("-1e400"), 0.3},
        {Value("1e-400"), 0.3},
        {Value(" +0.5 "), 0.5},
        {Value("0." + std::string(400, '0') + "1"), 0.3},
        {Value("-" + std::string(400, '9') + ".5"), 0.3},
        {Value("nan"), 1.0},
    };
    for (const auto& [value, want] : cases)
        EXPECT_DOUBLE_EQ(clamp_opacity(value), want) << value.dump();
}

TEST(SettingReaders, PositionOnlyFromTwoFiniteNumbers)
{
    // Both rows write into the same Choices, so one unusable coordinate is enough to leave no
    // position.
    const auto saved_position = [](const Value& x, const Value& y) {
        Choices choices;
        setting_row(SettingKey::X).read(x, choices);
        setting_row(SettingKey::Y).read(y, choices);
        return choices.position();
    };
    EXPECT_EQ(saved_position(Value(100.7), Value(-4)), std::make_pair(100.7, -4.0));
    EXPECT_FALSE(saved_position(Value(INF), Value(10)));
    EXPECT_FALSE(saved_position(Value(10), Value(-INF)));
    // Unlike minutes and opacity, a coordinate is not read from a text.
    EXPECT_FALSE(saved_position(Value("100"), Value(10)));
    EXPECT_FALSE(saved_position(Value(10), Value()));
}

TEST(SettingReaders, FlagsAndLanguage)
{
    EXPECT_TRUE(truth(Value(INF)));
    EXPECT_TRUE(truth(Value(-0.5)));
    EXPECT_FALSE(truth(Value(-0.0)));
    EXPECT_EQ(known_help_lang(Value("ko")), "ko");
    EXPECT_EQ(known_help_lang(Value("en")), "en");
    EXPECT_FALSE(known_help_lang(Value("EN")));
    EXPECT_FALSE(known_help_lang(Value(7)));
    EXPECT_FALSE(known_help_lang(Value::array({"ko"})));
}

} // namespace
} // namespace pimbrel
