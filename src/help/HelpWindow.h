#pragma once

#include <QWidget>

namespace pimbrel {

// Placeholder until the help work lands.
class HelpWindow : public QWidget
{
    Q_OBJECT
};

} // namespace pimbrel
