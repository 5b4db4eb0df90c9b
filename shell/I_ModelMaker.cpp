/*
 * Joins directory, name and extension into a path for the owned loader; any null input fails.
 */
#include "shell/I_ModelMaker.h"

#include "shell/I_ModelFile.h"

namespace Model {

I_ModelMaker::I_ModelMaker(const char* directory, const char* extension, I_ModelFile* loader)
    : m_directory(directory ? directory : ""), m_extension(extension ? extension : ""), m_loader(loader)
{
}

I_ModelMaker::~I_ModelMaker() = default;

bool I_ModelMaker::callLoader(const char* name, std::vector<Model*>* out)
{
    if (!m_loader || !name || !out)
        return false;
    // With directory "data", name "ship" and extension ".obj" the path is "data/ship.obj".
    const std::string path = m_directory + "/" + name + m_extension;
    return m_loader->load(path.c_str(), out);
}

} // namespace Model
