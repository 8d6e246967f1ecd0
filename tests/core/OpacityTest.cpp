// Reading an opacity from the settings file or a request.
#include "core/setting_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace pimbrel {
namespace {

using Value = SettingValue;

// Values with no number in them, NaN included, give full opacity, and so does "0.5abc", as the
// whole string must be a number apart from outer spaces. Others are rounded to hundredths and kept
// within 0.3 to 1: 0.2949 becomes 0.29, then 0.3.
TEST(ClampOpacity, ReadsAnyStoredValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<Value, double> cases[] = {
        {Value(), 1.0},         {Value("abc"), 1.0},  {Value::array({0.5}), 1.0}, {Value::object(), 1.0},
        {Value("0.5"), 0.5},    {Value(0.333), 0.33}, {Value(0.2949), 0.3},       {Value(1.004), 1.0},
        {Value(false), 0.3},    {Value(true), 1.0},   {Value(std::nan("")), 1.0}, {Value(inf), 1.0},
        {Value(-inf), 0.3},     {Value(0.85), 0.85},  {Value(7), 1.0},            {Value(" 0.75 "), 0.75},
        {Value("0.5abc"), 1.0}, {Value(""), 1.0},
    };
    for (const auto& [value, want] : cases)
        EXPECT_DOUBLE_EQ(clamp_opacity(value), want) << value.dump();
}

} // namespace
} // namespace pimbrel
