#include "ShaderLookups.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long g_missed = 0;

typedef int (*Open)(const char*, int, ...);

Open realOpen()
{
    void* found = dlsym(RTLD_NEXT, "open64");
    if (found == nullptr) {
        std::fprintf(stderr, "shader lookups: no library after the program has open64\n");
        std::abort();
    }
    return reinterpret_cast<Open>(found);
}

} // namespace

extern "C" int open64(const char* path, int flags, ...)
{
    static const Open l_real = realOpen();
    int mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, int);
        va_end(rest);
    }
    const int file = l_real(path, flags, mode);
    // The game's frame loop runs on the process's first thread; the driver's
    // cache writer looks again before it writes, on a thread of its own.
    if (file < 0 && errno == ENOENT && (flags & O_ACCMODE) == O_RDONLY
        && std::strstr(path, "/mesa_shader_cache/") != nullptr && gettid() == getpid())
        ++g_missed;
    return file;
}

namespace Bench {

long ShaderLookups::missed() { return g_missed; }

} // namespace Bench
