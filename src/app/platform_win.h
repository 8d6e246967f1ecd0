#pragma once

#include <string>

// Windows-only helpers of platform_win.cpp, open to its tests.
namespace pimbrel::platform {

// "ko" when the language id's primary language is Korean, "en" otherwise.
std::string help_lang_for(unsigned short langid);

} // namespace pimbrel::platform
