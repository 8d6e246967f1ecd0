#pragma once

#include <QString>

#include <string>

namespace pimbrel {

// A text of the help tables, which are UTF-8, as a QString.
inline QString to_qstring(const std::string& text) { return QString::fromStdString(text); }

} // namespace pimbrel
