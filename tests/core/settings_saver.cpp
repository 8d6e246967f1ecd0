// Saves the settings over and over, as the program does, each time with new
// values, until it is killed. It goes on from the save number in the file.
// With --hold-commit it stops in its first save with the new file written
// but not yet put in place, says so with a byte on descriptor 3, and waits
// to be killed there.
#include "core/BackgroundWriter.h"
#include "core/FileOps.h"
#include "core/Settings.h"
#include "saver_values.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

namespace {

constexpr int READY_FD = 3;

class HeldCommit final : public pimbrel::FileOps
{
public:
    bool write(const std::string& path, std::string_view bytes) override { return real_->write(path, bytes); }

    bool commit(const std::string&, const std::string&) override
    {
        const char ready = 'w';
        if (::write(READY_FD, &ready, 1) != 1)
            return false;
        for (;;)
            ::pause();
    }

private:
    const std::shared_ptr<FileOps> real_ = FileOps::system();
};

} // namespace

int main(int argc, char* argv[])
{
    using namespace pimbrel;
    const bool hold = argc == 3 && std::string_view(argv[2]) == "--hold-commit";
    if (argc != 2 && !hold) {
        std::fputs("usage: settings_saver FILE [--hold-commit]\n", stderr);
        return 2;
    }
    // An exception would end the saver in an abort, which the crash test
    // could not tell from the kill it sends; a failure says what it was.
    try {
        const std::shared_ptr<FileOps> files = hold ? std::make_shared<HeldCommit>() : FileOps::system();
        Settings settings(argv[1], std::make_shared<BackgroundWriter>(files));
        const Settings::Value last = settings.get(SettingKey::X);
        for (long long n = last.is_number_integer() ? last.get<long long>() + 1 : 1;; ++n) {
            test::set_saver_values(settings, n);
            settings.save();
            settings.wait_saved(std::chrono::seconds(10));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "settings_saver: %s\n", e.what());
        return 1;
    }
}
