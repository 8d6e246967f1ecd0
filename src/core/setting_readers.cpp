/*
 * Turns any JSON value into something usable by testing its type first and falling back to a
 * default or to nothing. Texts go through one of two parsers: minutes take whole numbers only,
 * opacity takes any decimal number. Both parsers trim blanks, insist on using up the whole text
 * and return nothing on a mismatch, which leaves the choice of fallback to the caller. The
 * functions share no state and can be called in any order.
 */
#include "core/setting_readers.h"

#include "core/TimerCore.h"
#include "core/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace pimbrel {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number written as text with an optional sign; a run of digits too
// long for a double reads as the largest double of its sign.
std::optional<double> parse_whole(std::string_view text)
{
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // With one sign taken off, nothing but digits may follow: "-", "+-5" and "1.5" are refused,
    // and from_chars() never sees an exponent or "inf". " -7 " passes as "7" and gets its minus
    // back at the end.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();
    else if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

// A decimal number written as text, the whole text and nothing more; blanks
// around it and a leading plus are fine. Independent of the user's locale.
std::optional<double> parse_decimal(std::string_view text)
{
    text = trimmed(text);
    // from_chars() takes no leading plus, so one is dropped. The plus of "+-5" stays, because
    // without it the rest would read as -5; with it the text is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || text.empty())
        return std::nullopt;
    // from_chars() reports the same error for a number too large and one too close to zero, and
    // leaves `value` unset, so the sign decides: 0 gives 0.0, anything else an infinity, which
    // clamp_opacity() limits to 1.0 or 0.3.
    if (ec == std::errc::result_out_of_range) {
        const int sign = json_text::overflow_sign(text);
        return sign == 0 ? 0.0 : sign * std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

double minutes_setting(const SettingValue& v)
{
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? d : DEFAULT_MINUTES;
    }
    if (v.is_string())
        return parse_whole(v.get_ref<const std::string&>()).value_or(DEFAULT_MINUTES);
    return DEFAULT_MINUTES;
}

bool truth(const SettingValue& v)
{
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_null())
        return false;
    if (v.is_number())
        return v.get<double>() != 0.0;
    if (v.is_string())
        return !v.get_ref<const std::string&>().empty();
    if (v.is_array() || v.is_object())
        return !v.empty();
    return true;
}

double clamp_opacity(const SettingValue& v)
{
    double d = 0;
    if (v.is_boolean()) {
        d = v.get<bool>() ? 1.0 : 0.0;
    } else if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const auto parsed = parse_decimal(v.get_ref<const std::string&>());
        if (!parsed)
            return OPACITY_MAX;
        d = *parsed;
    } else {
        return OPACITY_MAX;
    }
    // A text such as "nan" parses as a number, and NaN would slip through the min and max below,
    // as every comparison with it is false.
    if (std::isnan(d))
        return OPACITY_MAX;
    // For example 0.625 becomes 62.5, then 62, and comes out as 0.62.
    if (std::isfinite(d))
        d = std::nearbyint(d * 100.0) / 100.0; // half to even, as decimal rounding does
    return std::max(std::min(d, OPACITY_MAX), OPACITY_MIN);
}

std::optional<std::string> known_help_lang(const SettingValue& v)
{
    if (v.is_string() && is_help_lang(v.get_ref<const std::string&>()))
        return v.get<std::string>();
    return std::nullopt;
}

std::optional<double> finite_number(const SettingValue& v)
{
    if (!v.is_number())
        return std::nullopt;
    const double d = v.get<double>();
    return std::isfinite(d) ? std::optional(d) : std::nullopt;
}

} // namespace pimbrel
