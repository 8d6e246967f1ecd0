// The window side of the Windows layer: nothing to call there, kept apart so
// the Windows calls build and test without Qt.
#include "app/platform.h"

#include <QAbstractNativeEventFilter>

namespace pimbrel::platform {

std::unique_ptr<QAbstractNativeEventFilter> watch_compositing(std::function<void(bool)>) { return nullptr; }

// A layered window already lets clicks on its fully transparent pixels through.
void set_input_region(QWidget&, const QRegion&) {}

} // namespace pimbrel::platform
