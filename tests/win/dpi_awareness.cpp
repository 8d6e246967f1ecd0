// Prints the DPI awareness the running dial's process really has, as
// Windows reports it for the shown Qt window titled exactly "Pimbrel":
// 0 unaware, 1 system, 2 per monitor. Exits 1 when there is no such window.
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
    std::printf("%d\n", static_cast<int>(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window))));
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
