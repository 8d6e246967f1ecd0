#include "app/platform.h"
#include "app/platform_win.h"

#include "core/diagnostics.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace pimbrel::platform {

namespace {

HANDLE mutex_handle = nullptr; // kept open until the process ends

constexpr int PER_MONITOR_AWARE = 2; // PROCESS_PER_MONITOR_DPI_AWARE of shcore

template <typename Fn>
Fn load_function(const wchar_t* dll, const char* name)
{
    HMODULE module = LoadLibraryW(dll);
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

void prepare_environment()
{
    if (std::getenv("QT_ENABLE_HIGHDPI_SCALING") == nullptr)
        _putenv_s("QT_ENABLE_HIGHDPI_SCALING", "0");
}

bool log_to_file() { return true; }

void _enable_dpi_awareness()
{
    // Where the manifest applied, it has decided already and these calls
    // fail, harmlessly. Each later one is for a system that lacks the one
    // before: per-monitor v2 scales the title bar and the dialogs too.
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using SetAwareness = HRESULT(WINAPI*)(int);
    using SetAware = BOOL(WINAPI*)();
    if (auto set_context = load_function<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        if (set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) || GetLastError() == ERROR_ACCESS_DENIED)
            return;
    }
    if (auto set_awareness = load_function<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
        set_awareness(PER_MONITOR_AWARE);
        return;
    }
    if (auto set_aware = load_function<SetAware>(L"user32.dll", "SetProcessDPIAware"))
        set_aware();
}

bool _acquire_single_instance(const std::string&)
{
    mutex_handle = CreateMutexW(nullptr, FALSE, L"Pimbrel.SingleInstance");
    // "Access denied": the mutex exists, made by a copy running with other rights.
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) {
        log_event(LogTopic::Platform, LogLevel::Note, "another copy holds the single-instance mutex");
        return false;
    }
    if (mutex_handle == nullptr)
        log_event(LogTopic::Platform, LogLevel::Failure, "no single-instance mutex: error " + std::to_string(error));
    return true;
}

void show_already_running()
{
    const std::wstring text = L"Pimbrel \uC774(\uAC00) \uC774\uBBF8 \uC2E4\uD589 \uC911\uC785\uB2C8\uB2E4.\n"
                              L"\uC791\uC5C5\uD45C\uC2DC\uC904 \uC54C\uB9BC \uC601\uC5ED(\uD2B8\uB808\uC774)\uC744 "
                              L"\uD655\uC778\uD558\uC138\uC694.";
    MessageBoxW(nullptr, text.c_str(), L"Pimbrel", MB_OK | MB_ICONINFORMATION);
}

std::string help_lang_for(unsigned short langid) { return PRIMARYLANGID(langid) == LANG_KOREAN ? "ko" : "en"; }

std::string default_help_lang() { return help_lang_for(GetUserDefaultUILanguage()); }

// Desktop composition cannot be switched off since Windows 8.
bool compositing_active() { return true; }

} // namespace pimbrel::platform
