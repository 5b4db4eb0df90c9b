#include "ShaderCache.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

namespace {

const char* const CACHE_SETTING = "MESA_SHADER_CACHE_DIR";

} // namespace

namespace Bench {

long ShaderCache::files()
{
    const char* folder = std::getenv(CACHE_SETTING);
    if (folder == nullptr || *folder == '\0')
        return -1;
    std::error_code error;
    std::filesystem::recursive_directory_iterator at(folder, error);
    long count = 0;
    for (const std::filesystem::recursive_directory_iterator end; !error && at != end; at.increment(error))
        count += at->is_regular_file(error) ? 1 : 0;
    return error ? -1 : count;
}

ColdShaderCache::ColdShaderCache() : m_folder("frelmory_shaders_")
{
    const char* previous = std::getenv(CACHE_SETTING);
    m_hadPrevious = previous != nullptr;
    m_previous = m_hadPrevious ? previous : "";
    m_ok = m_folder.ok() && setenv(CACHE_SETTING, m_folder.path().c_str(), 1) == 0;
}

ColdShaderCache::~ColdShaderCache()
{
    if (m_hadPrevious)
        setenv(CACHE_SETTING, m_previous.c_str(), 1);
    else
        unsetenv(CACHE_SETTING);
}

} // namespace Bench
