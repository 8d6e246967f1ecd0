// Saves the settings over and over, as the program does, each time with new
// values, until it is killed. It goes on from the save number in the file.
#include "core/Settings.h"
#include "core/BackgroundWriter.h"
#include "saver_values.h"

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace pimbrel;
    if (argc != 2) {
        std::fputs("usage: settings_saver FILE\n", stderr);
        return 2;
    }
    Settings settings(argv[1], std::make_shared<BackgroundWriter>());
    const Settings::Value last = settings.get(SettingKey::X);
    for (long long n = last.is_number_integer() ? last.get<long long>() + 1 : 1;; ++n) {
        test::set_saver_values(settings, n);
        settings.save();
        settings.wait_saved(std::chrono::seconds(10));
    }
}
