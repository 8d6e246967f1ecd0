/*
 * Reads loosely typed JSON values by testing their type before taking them out, so that a value of
 * an unexpected type leads to the default or the caller's fallback. The functions are independent
 * of each other and keep no state.
 */
#include "core/setting_values.h"

#include "core/TimerCore.h"

#include <cctype>
#include <cmath>

namespace pimbrel {

double minutes_setting(const Settings::Value& value)
{
    if (value.is_number()) {
        const double d = value.get<double>();
        return std::isfinite(d) ? d : DEFAULT_MINUTES;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        size_t i = 0;
        size_t end = s.size();
        while (i < end && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        while (end > i && std::isspace(static_cast<unsigned char>(s[end - 1])))
            --end;
        // `digits` steps over one sign while `i` stays on it, so " -12 " is checked as "12" but
        // converted as "-12". A sign alone, or a text of blanks, leaves no digits and gives the
        // default.
        size_t digits = i < end && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
        if (digits == end)
            return DEFAULT_MINUTES;
        for (size_t k = digits; k < end; ++k)
            if (!std::isdigit(static_cast<unsigned char>(s[k])))
                return DEFAULT_MINUTES;
        // Long digit runs only need to clamp, so a double is plenty.
        return std::stod(s.substr(i, end - i));
    }
    return DEFAULT_MINUTES;
}

bool truth(const Settings::Value& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_null())
        return false;
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string())
        return !value.get_ref<const std::string&>().empty();
    if (value.is_array() || value.is_object())
        return !value.empty();
    return true;
}

std::string help_lang_setting(const Settings::Value& value, const std::string& fallback)
{
    // A value that is not a text compares unequal to both, so get() only runs on a string.
    return value == "ko" || value == "en" ? value.get<std::string>() : fallback;
}

} // namespace pimbrel
