// The Windows calls of the GUI side that can be checked without a window:
// single-instance guard, DPI awareness, help language, environment, beeper.
#include "alarm/Beeper.h"
#include "app/platform.h"
#include "app/platform_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pimbrel::platform {
namespace {

TEST(WindowsGuard, SecondAcquireSeesTheFirst)
{
    EXPECT_TRUE(_acquire_single_instance("ignored"));
    EXPECT_FALSE(_acquire_single_instance("ignored"));
    // The guard is the named mutex other processes look for.
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Pimbrel.SingleInstance");
    EXPECT_NE(mutex, nullptr);
    if (mutex != nullptr)
        CloseHandle(mutex);
}

int process_dpi_awareness()
{
    using GetAwareness = HRESULT(WINAPI*)(HANDLE, int*);
    const HMODULE shcore = LoadLibraryW(L"shcore.dll");
    const auto get_awareness = shcore == nullptr
        ? nullptr
        : reinterpret_cast<GetAwareness>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetProcessDpiAwareness")));
    int awareness = -1;
    if (get_awareness == nullptr || get_awareness(nullptr, &awareness) != S_OK)
        return -1;
    return awareness;
}

TEST(WindowsDpi, ProcessBecomesPerMonitorAware)
{
    const int before = process_dpi_awareness();
    ASSERT_NE(before, -1);
    // Wine makes every process DPI aware before main and refuses a change;
    // the deployed program's awareness is read back under wine instead.
    if (before != 0)
        GTEST_SKIP() << "process already DPI aware (" << before << ") before the call";
    _enable_dpi_awareness();
    EXPECT_EQ(process_dpi_awareness(), 2); // per-monitor DPI aware
    // Version 2, where the system knows it, also scales the title bars.
    if (IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
        EXPECT_TRUE(
            AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    }
}

TEST(WindowsHelpLang, KoreanByPrimaryLanguageOnly)
{
    const struct
    {
        unsigned short langid;
        const char* lang;
    } cases[] = {
        {0x0412, "ko"}, // Korean
        {0x0812, "ko"}, // other sublanguage bits, still Korean
        {0x0409, "en"}, // English
        {0x0411, "en"}, // Japanese
        {0x0000, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(help_lang_for(c.langid), c.lang) << std::hex << c.langid;
}

TEST(WindowsEnvironment, HighDpiScalingOffUnlessTheUserSetIt)
{
    _putenv_s("QT_ENABLE_HIGHDPI_SCALING", "");
    prepare_environment();
    ASSERT_NE(std::getenv("QT_ENABLE_HIGHDPI_SCALING"), nullptr);
    EXPECT_EQ(std::string(std::getenv("QT_ENABLE_HIGHDPI_SCALING")), "0");

    _putenv_s("QT_ENABLE_HIGHDPI_SCALING", "1");
    prepare_environment();
    EXPECT_EQ(std::string(std::getenv("QT_ENABLE_HIGHDPI_SCALING")), "1");
}

TEST(WindowsBeeper, PlaysThroughTheSystemBeep)
{
    const auto beeper = make_platform_beeper();
    ASSERT_NE(beeper, nullptr);
    EXPECT_TRUE(beeper->play(1046.0, 20));
}

} // namespace
} // namespace pimbrel::platform
