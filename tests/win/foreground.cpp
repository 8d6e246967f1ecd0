// Prints which window wine gives the keys to, on one line:
//   foreground=XID focus=1
// the X window of the foreground window (0 when there is none), and whether
// the keyboard focus is in it. Wine sends a key to the foreground thread's
// focus window, whichever X window the key arrived at, so a test types only
// once both hold for the window it means. The X window comes from the
// property wine's X11 driver keeps on each top-level window.
#include <windows.h>

#include <cstdint>
#include <cstdio>

int main()
{
    const HWND foreground = GetForegroundWindow();
    std::uintptr_t x_window = 0;
    bool focused = false;
    if (foreground != nullptr) {
        x_window = reinterpret_cast<std::uintptr_t>(GetPropA(foreground, "__wine_x11_whole_window"));
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        const DWORD thread = GetWindowThreadProcessId(foreground, nullptr);
        focused = GetGUIThreadInfo(thread, &info) != FALSE && info.hwndFocus != nullptr
            && GetAncestor(info.hwndFocus, GA_ROOT) == foreground;
    }
    std::printf("foreground=%llu focus=%d\n", static_cast<unsigned long long>(x_window), focused ? 1 : 0);
    return 0;
}
