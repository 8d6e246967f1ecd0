/*
 * Gives a test its own folder on disk and reads or writes whole files as bytes. The folder goes
 * when its ScratchDir does, so users of the path must finish first.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace pimbrel::test {

// A fresh folder under the system's temporary folder, removed with its content.
class ScratchDir
{
public:
    ScratchDir()
    {
        std::random_device random;
        // create_directory returns false when the name is already taken; drawing again keeps two
        // tests from sharing a folder.
        do {
            path_ = std::filesystem::temp_directory_path()
                / ("pimbrel-test-" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~ScratchDir()
    {
        // With an error_code a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spill(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace pimbrel::test
