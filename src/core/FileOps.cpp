#include "core/FileOps.h"

#include "core/os.h"

#include <filesystem>
#include <fstream>

namespace pimbrel {

namespace {

constexpr const char* TMP_SUFFIX = ".tmp";

class SystemFiles final : public FileOps
{
public:
    bool write(const std::string& path, std::string_view bytes) override
    {
        std::ofstream out(std::filesystem::path(std::u8string(path.begin(), path.end())),
                          std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        return static_cast<bool>(out);
    }

    bool commit(const std::string& tmp_path, const std::string& path) override
    {
        return os::commit_file(tmp_path, path);
    }
};

} // namespace

std::shared_ptr<FileOps> FileOps::system()
{
    static const std::shared_ptr<FileOps> files = std::make_shared<SystemFiles>();
    return files;
}

bool write_atomically(FileOps& files, const std::string& path, std::string_view text)
{
    try {
        const std::string tmp = path + TMP_SUFFIX;
        return files.write(tmp, text) && files.commit(tmp, path);
    } catch (...) {
        return false;
    }
}

} // namespace pimbrel
