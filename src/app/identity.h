#pragma once

namespace pimbrel {

// Names the program to the desktop (tray hosts, the window manager, the
// .desktop entry) and gives every window its icon. Call once, right after
// the application object exists and before the first window.
void set_identity();

} // namespace pimbrel
