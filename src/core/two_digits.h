#pragma once

#include <string>

namespace pimbrel {

// The last two decimal digits of `n` (0 or more), with a leading zero: "07".
inline std::string two_digits(long long n)
{
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

} // namespace pimbrel
