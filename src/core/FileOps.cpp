/*
 * Saves text through a temporary file: write_atomically writes beside the target, commits that
 * file over it, and removes it when either step reports failure. It touches the disk only through
 * the FileOps it is given, so the real files and a substitute go through the same order of steps.
 * Failures come back as false with a log entry that carries the reason.
 */
#include "core/FileOps.h"

#include "core/diagnostics.h"
#include "core/os.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace pimbrel {

namespace {

constexpr const char* TMP_SUFFIX = ".tmp";

std::filesystem::path native_path(const std::string& utf8)
{
    // The char8_t string makes the path read the bytes as UTF-8; from a plain std::string, Windows
    // would read them in its narrow code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Reports what failed with the C library's reason, if it left one.
bool failed(const std::string& what)
{
    // Copied first, because building the message and logging it may change errno.
    const int error = errno;
    log_event(LogTopic::Settings, LogLevel::Failure,
              error == 0 ? what : what + ": " + std::generic_category().message(error));
    return false;
}

class SystemFiles final : public FileOps
{
public:
    bool write(const std::string& path, std::string_view bytes) override
    {
        // Cleared so that failed() cannot report the leftover of an earlier call.
        errno = 0;
        os::File out = os::open_file(native_path(path), "wb");
        if (!out)
            return failed("cannot create " + path);
        // Kept rather than returned at once, so the close still runs after a short write;
        // release() then gives up ownership, and the file is not closed twice.
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
        // The close flushes the last of it, and may be what fails.
        const bool closed = std::fclose(out.release()) == 0;
        return written && closed ? true : failed("cannot write " + path);
    }

    bool commit(const std::string& tmp_path, const std::string& path) override
    {
        return os::commit_file(tmp_path, path);
    }
};

} // namespace

void FileOps::remove(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file = native_path(path);
    // symlink_status does not follow links, so a link of this name stays, as a folder does; a
    // missing file gives no regular file either, and nothing happens.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
        std::filesystem::remove(file, error);
}

std::shared_ptr<FileOps> FileOps::system()
{
    static const std::shared_ptr<FileOps> files = std::make_shared<SystemFiles>();
    return files;
}

bool write_atomically(FileOps& files, const std::string& path, std::string_view text)
{
    try {
        const std::string tmp = path + TMP_SUFFIX;
        // The && lets commit run only after a complete write, so a cut-off text never replaces the
        // old file.
        if (files.write(tmp, text) && files.commit(tmp, path)) {
            log_event(LogTopic::Settings, LogLevel::Note, "saved " + path);
            return true;
        }
        // A half-written or unplaced temporary file is litter beside the settings.
        files.remove(tmp);
        log_event(LogTopic::Settings, LogLevel::Failure, "not saved: " + path + " stays as it was");
        return false;
    } catch (...) {
        log_event(LogTopic::Settings, LogLevel::Failure,
                  "not saved: " + current_exception_text() + "; " + path + " stays as it was");
        return false;
    }
}

} // namespace pimbrel
