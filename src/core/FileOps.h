#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pimbrel {

// The file operations behind every save, so that tests can slow them down
// or make them fail. Implementations must be safe to call from any thread.
class FileOps
{
public:
    virtual ~FileOps() = default;

    // Creates or truncates `path` and writes `bytes` into it.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    // Flushes `tmp_path` to disk and renames it over `path` in one step.
    virtual bool commit(const std::string& tmp_path, const std::string& path) = 0;
    // Removes the file `path`, if there is one; a folder of that name stays.
    // By default on the real file system.
    virtual void remove(const std::string& path);

    // The real file system. Paths are UTF-8.
    static std::shared_ptr<FileOps> system();
};

// Writes `text` to `path` + ".tmp" and replaces `path` with it. On any
// failure `path` keeps its old content whole and the temporary file is
// removed; the diagnostic log says why.
bool write_atomically(FileOps& files, const std::string& path, std::string_view text);

} // namespace pimbrel
