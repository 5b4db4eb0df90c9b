/*
 * Saves the previous MESA_SHADER_CACHE_DIR before pointing it at a fresh temporary folder, then
 * restores or unsets it on destruction; ok() is false when the folder or setenv failed.
 */
#include "ShaderCache.h"

#include <cstdlib>

#include <stdlib.h>

namespace {

const char* const CACHE_SETTING = "MESA_SHADER_CACHE_DIR";

} // namespace

namespace Bench {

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
