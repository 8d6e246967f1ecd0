#include "core/os.h"

#include "core/diagnostics.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace pimbrel::os {

namespace {

// Empty for text that is not UTF-8, rather than a name with U+FFFD that could be another file.
std::wstring widen(const std::string& utf8)
{
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, out.data(), n) != n)
        return {};
    return out;
}

// Reports what failed with the system's own words for the last error.
bool failed(const std::string& what)
{
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = "error " + std::to_string(error);
    if (length > 0 && text != nullptr) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(std::max(size, 0)), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
        while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' '))
            utf8.pop_back();
        reason += " (" + utf8 + ")";
    }
    LocalFree(text);
    log_event(LogTopic::Settings, LogLevel::Failure, what + ": " + reason);
    return false;
}

// Closes a file handle when it goes out of scope.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Interrupt time counts through sleep and hibernation, in 100 ns units. The
// precise reading exists only from Windows 10 on, so it is looked up at run
// time: linking it would stop the program from starting anywhere without it.
using InterruptTimeFn = VOID(WINAPI*)(PULONGLONG);

InterruptTimeFn find_interrupt_time()
{
    for (const char* name : {"QueryInterruptTimePrecise", "QueryInterruptTime"}) {
        for (const wchar_t* module_name : {L"kernelbase.dll", L"kernel32.dll"}) {
            const HMODULE module = GetModuleHandleW(module_name);
            if (module == nullptr)
                continue;
            if (const FARPROC found = GetProcAddress(module, name))
                return reinterpret_cast<InterruptTimeFn>(reinterpret_cast<void*>(found));
        }
    }
    return nullptr;
}

} // namespace

double monotonic_seconds()
{
    static const InterruptTimeFn interrupt_time = find_interrupt_time();
    if (interrupt_time != nullptr) {
        ULONGLONG t = 0;
        interrupt_time(&t);
        return static_cast<double>(t) / 1e7;
    }
    // Counts through sleep too, in milliseconds at the system timer's resolution.
    return static_cast<double>(GetTickCount64()) / 1e3;
}

bool commit_file(const std::string& tmp_path, const std::string& path)
{
    const std::wstring tmp = widen(tmp_path);
    const std::wstring target = widen(path);
    if (tmp.empty() || target.empty()) {
        log_event(LogTopic::Settings, LogLevel::Failure, "the path is not UTF-8: " + path);
        return false;
    }
    {
        const FileHandle file(
            CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE)
            return failed("cannot open " + tmp_path + " to flush it");
        if (FlushFileBuffers(file.get()) == 0)
            return failed("cannot flush " + tmp_path);
    }
    // The handle must be closed before the rename, or the rename fails on a sharing violation.
    if (MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return failed("cannot rename " + tmp_path + " to " + path);
    return true;
}

File open_file(const std::filesystem::path& path, const char* mode)
{
    const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return File(_wfopen(path.c_str(), wide_mode.c_str()));
}

const char* text_line_end() { return "\r\n"; }

} // namespace pimbrel::os
