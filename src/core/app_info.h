#pragma once

// The program's name and version as it shows them.
namespace pimbrel {

inline constexpr const char* APP_NAME = "Pimbrel";
inline constexpr const char* APP_VERSION = "1.0.3";

} // namespace pimbrel
