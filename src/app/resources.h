#pragma once

#include <initializer_list>
#include <string>

namespace pimbrel {

// The folder that holds the program (fallback for settings and data files).
std::string base_dir();

// Joins the data folder with `parts`: `assets` beside the executable in the
// build tree, the installed data folder once packaged.
std::string resource_path(std::initializer_list<std::string> parts);

} // namespace pimbrel
