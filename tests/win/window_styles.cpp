// Prints what decides whether the dial gets a taskbar button, for each shown
// Qt window titled exactly "Pimbrel", one line each:
//   tool=1 app=0 owned=0 topmost=1
// Windows gives a button to a shown window that is unowned and not a tool
// window, or that asks for one (WS_EX_APPWINDOW). Exits 1 when there is none.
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
    std::printf("tool=%d app=%d owned=%d topmost=%d\n", (ex_style & WS_EX_TOOLWINDOW) != 0 ? 1 : 0,
                (ex_style & WS_EX_APPWINDOW) != 0 ? 1 : 0, GetWindow(window, GW_OWNER) != nullptr ? 1 : 0,
                (ex_style & WS_EX_TOPMOST) != 0 ? 1 : 0);
    ++*reinterpret_cast<int*>(found);
    return TRUE;
}

} // namespace

int main()
{
    int found = 0;
    EnumWindows(print_if_dial, reinterpret_cast<LPARAM>(&found));
    return found > 0 ? 0 : 1;
}
