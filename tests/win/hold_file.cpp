// Holds a file open the way a program that reads it does, sharing only
// reading, until its standard input ends; says "held" once it holds it. The
// installer tests hold a DLL of an installed copy with it.
#include <windows.h>

#include <cstdio>
#include <memory>

namespace {

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: hold_file PATH\n", stderr);
        return 2;
    }
    HANDLE opened =
        CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    const Handle file{opened};
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}
