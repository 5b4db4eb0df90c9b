/*
 * Builds a GL material from a model material's layers and applies it. Each texture layer binds its
 * texture on a unit of its own, colour layers set the current colour, and shader layers are linked
 * into one program. The material loader fills the layers' textures and shaders and then calls
 * builtLayers. Drawing code pairs beginUsing with endUsing, which either unsets the state at once
 * through release or leaves that to the context's draw state.
 */
#include "render/rglMaterial.h"

#include "render/Material.h"
#include "render/rglDrawState.h"
#include "render/rglShader.h"
#include "render/rglShaderProgram.h"
#include "render/rglTexture.h"

#include <GL/glew.h>

namespace RGL {

namespace {

int modeOf(int blend)
{
    static const int l_modes[] = {GL_REPLACE, GL_BLEND, GL_MODULATE, GL_DECAL, GL_ADD, GL_MODULATE};
    // Blend values 0 to 5 pick a mode, and 2 and 5 both give GL_MODULATE. Any other value gives 0,
    // which leaves the unit's mode as it is.
    return blend >= 0 && blend < 6 ? l_modes[blend] : 0;
}

unsigned kindOf(int type)
{
    switch (type) {
    case Model::Material::TEXTURE:
        return GL_TEXTURE_ENV;
    case Model::Material::VERT_SHADER:
        return GL_VERTEX_SHADER;
    case Model::Material::FRAG_SHADER:
        return GL_FRAGMENT_SHADER;
    default:
        // Any other layer type becomes a colour layer.
        return GL_TEXTURE_ENV_COLOR;
    }
}

rglMaterial::glLayer layerOf(const Model::Material::Layer_s& source)
{
    rglMaterial::glLayer layer;
    layer.kind = kindOf(source.type);
    layer.name = source.name;
    layer.mode = modeOf(source.blend);
    for (int i = 0; i < 4; ++i)
        layer.colour[i] = static_cast<unsigned char>((source.colour >> (8 * i)) & 0xff);
    if (layer.kind == GL_VERTEX_SHADER || layer.kind == GL_FRAGMENT_SHADER)
        layer.files = source.files;
    return layer;
}

} // namespace

rglMaterial::rglMaterial(const Model::Material* source)
{
    if (source == nullptr)
        return;
    for (const Model::Material::Layer_s& layer : source->getLayers())
        m_layers.push_back(layerOf(layer));
}

rglMaterial::~rglMaterial()
{
    if (m_keeper != nullptr)
        m_keeper->forget(*this);
}

bool rglMaterial::loadObject() { return true; }

bool rglMaterial::unloadObject() { return true; }

void rglMaterial::builtLayers()
{
    // Linked once; the program stays until releaseProgram, and the next use then links it again.
    if (m_program != nullptr)
        return;
    std::vector<rglShader*> shaders;
    for (const glLayer& layer : m_layers)
        if (layer.shader != nullptr)
            shaders.push_back(layer.shader);
    if (!shaders.empty())
        m_program = std::make_unique<rglShaderProgram>(shaders);
}

bool rglMaterial::beginUsing(float (**texCoords)[3][2], rglDrawState* state) const
{
    // The draw state took back its held material, whose state is still set, so nothing is done.
    if (state != nullptr && !state->beginMaterial(*this, texCoords != nullptr))
        return true;
    if (m_program != nullptr)
        m_program->beginUsing();
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const glLayer& layer = m_layers[i];
        if (layer.kind == GL_TEXTURE_ENV && layer.texture != nullptr) {
            const int unit = static_cast<int>(i);
            // Coordinates are indexed by layer, not by texture count, so texCoords needs an entry
            // for every layer up to the last texture.
            layer.texture->beginUsing(unit, texCoords != nullptr ? texCoords[i] : nullptr);
            if (m_program != nullptr)
                m_program->setUniform(samplerName(layer.name).c_str(), unit + 1);
        } else if (layer.kind == GL_TEXTURE_ENV_COLOR) {
            glColor4ub(layer.colour[0], layer.colour[1], layer.colour[2], layer.colour[3]);
        }
        if (layer.mode != 0)
            glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(layer.mode));
    }
    return true;
}

bool rglMaterial::endUsing(rglDrawState* state) const
{
    // Released at once unless the draw state is kept and now holds this material.
    if (state == nullptr || !state->endMaterial(*this))
        release();
    return true;
}

void rglMaterial::release() const
{
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].kind == GL_TEXTURE_ENV && m_layers[i].texture != nullptr)
            m_layers[i].texture->endUsing(static_cast<int>(i));
    if (m_program != nullptr)
        m_program->endUsing();
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}

void rglMaterial::setKeeper(rglDrawState* keeper) const { m_keeper = keeper; }

bool rglMaterial::hasTextures() const
{
    for (const glLayer& layer : m_layers)
        if (layer.kind == GL_TEXTURE_ENV && layer.texture != nullptr)
            return true;
    return false;
}

const unsigned char* rglMaterial::plainColour() const
{
    for (const glLayer& layer : m_layers)
        if (layer.kind != GL_TEXTURE_ENV_COLOR)
            return nullptr;
    // Each colour layer's glColor4ub overrides the one before, so the last layer's bytes are what
    // a use leaves set.
    return m_layers.empty() ? nullptr : m_layers.back().colour;
}

std::vector<rglMaterial::glLayer>& rglMaterial::getLayers() { return m_layers; }

const std::vector<rglMaterial::glLayer>& rglMaterial::getLayers() const { return m_layers; }

rglShaderProgram* rglMaterial::getProgram() const { return m_program.get(); }

void rglMaterial::releaseProgram() { m_program.reset(); }

std::vector<unsigned> rglMaterial::getTextureUnits() const
{
    std::vector<unsigned> units;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].kind == GL_TEXTURE_ENV)
            units.push_back(GL_TEXTURE1 + static_cast<unsigned>(i));
    return units;
}

std::string rglMaterial::samplerName(const std::string& layerName)
{
    std::string name = layerName;
    const std::string::size_type slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // The folders are removed first, so a dot in a folder name is not taken as an extension:
    // "maps.old/grass" gives "grass".
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace RGL
