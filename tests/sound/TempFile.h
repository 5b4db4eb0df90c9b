#ifndef TESTS_SOUND_TEMPFILE_H
#define TESTS_SOUND_TEMPFILE_H

#include "TempPath.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace SoundTest {

// A file of the given bytes in this test process's own temporary name,
// removed at the end of the scope.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& bytes) : m_path(TestSupport::tempPath(name))
    {
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

} // namespace SoundTest

#endif
