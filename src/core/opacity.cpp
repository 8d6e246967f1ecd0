#include "core/opacity.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace pimbrel {

namespace {

// A decimal number written as text, the whole text and nothing more; blanks
// around it and a leading plus are fine. Independent of the user's locale.
bool parse_decimal(const std::string& text, double& out)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && blank(*first))
        ++first;
    while (last > first && blank(last[-1]))
        --last;
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first < last;
}

} // namespace

double clamp_opacity(const Settings::Value& value)
{
    double v = 0;
    if (value.is_boolean())
        v = value.get<bool>() ? 1.0 : 0.0;
    else if (value.is_number())
        v = value.get<double>();
    else if (!value.is_string() || !parse_decimal(value.get<std::string>(), v))
        return OPACITY_MAX;
    if (std::isnan(v))
        return OPACITY_MAX;
    if (std::isfinite(v))
        v = std::nearbyint(v * 100.0) / 100.0; // half to even, as decimal rounding does
    return std::max(std::min(v, OPACITY_MAX), OPACITY_MIN);
}

} // namespace pimbrel
