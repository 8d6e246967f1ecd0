// Prints, for the shown Qt window titled exactly "Pimbrel", what Windows
// holds of it, on one line:
//   awareness=2 tool=1 app=0 owned=0 topmost=1
// the DPI awareness its process really has (0 unaware, 1 system, 2 per
// monitor), and what decides whether it gets a taskbar button: Windows gives
// one to a shown window that is unowned and not a tool window, or that asks
// for one (WS_EX_APPWINDOW). Exits 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK print_if_dial(HWND window, LPARAM found)
{
    wchar_t title[64] = {};
    wchar_t window_class[64] = {};
    GetWindowTextW(window, title, 64);
    GetClassNameW(window, window_class, 64);
    if (!IsWindowVisible(window) || std::wcscmp(title, L"Pimbrel") != 0 || std::wcsncmp(window_class, L"Qt", 2) != 0)
        return TRUE;
    const LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    std::printf("awareness=%d tool=%d app=%d owned=%d topmost=%d\n",
                static_cast<int>(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window))),
                (ex_style & WS_EX_TOOLWINDOW) != 0 ? 1 : 0, (ex_style & WS_EX_APPWINDOW) != 0 ? 1 : 0,
                GetWindow(window, GW_OWNER) != nullptr ? 1 : 0, (ex_style & WS_EX_TOPMOST) != 0 ? 1 : 0);
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

} // namespace

int main()
{
    bool found = false;
    EnumWindows(print_if_dial, reinterpret_cast<LPARAM>(&found));
    return found ? 0 : 1;
}
