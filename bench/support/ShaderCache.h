#ifndef BENCH_SHADERCACHE_H
#define BENCH_SHADERCACHE_H

#include <string>

#include "TempFolder.h"

namespace Bench {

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
