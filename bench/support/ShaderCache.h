#ifndef BENCH_SHADERCACHE_H
#define BENCH_SHADERCACHE_H

#include <string>

#include "TempFolder.h"

namespace Bench {

// Mesa's shader cache folder (MESA_SHADER_CACHE_DIR): every vertex and
// fragment shader the driver compiles is one file in it, so the count of its
// files tells how many a run compiled.
class ShaderCache {
public:
    // The files in the folder the setting names now, in all its subfolders;
    // -1 when it is unset or cannot be read.
    static long files();
};

// Points Mesa's shader cache at an empty folder of its own while it lives, as
// on a first run, then removes the folder and puts the setting back. A GL
// context made meanwhile compiles every shader it draws with.
class ColdShaderCache {
public:
    ColdShaderCache();
    ~ColdShaderCache();
    ColdShaderCache(const ColdShaderCache&) = delete;
    ColdShaderCache& operator=(const ColdShaderCache&) = delete;

    bool ok() const { return m_ok; }

private:
    TempFolder m_folder;
    std::string m_previous;
    bool m_hadPrevious = false;
    bool m_ok = false;
};

} // namespace Bench

#endif
