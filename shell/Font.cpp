/*
 * Fills a 256-slot table of letter models from the file the game's model maker loads. Each model's
 * name is turned into a character code, and the first model for a code takes the slot. Models that
 * get no slot are deleted, and empty slots are pointed at code 0's model. Because slots can share
 * one model, clear deletes through a set. Lookups read a char as signed, so bytes from 128 up find
 * nothing.
 */
#include "shell/Font.h"

#include <set>

#include "core/Conversions.h"
#include "shell/I_DisplayableModel.h"
#include "shell/I_Game.h"
#include "shell/I_ModelMaker.h"

namespace Text3D {

namespace {

// Lies outside 0..255, so init's range check rejects it. It is also passed to strToNum as its
// fallback.
const long NO_CODE = -2147483647L - 1;

// The character code a letter model's name stands for, or NO_CODE.
long codeOfName(const std::string& name)
{
    // "A" gives 65. A single byte from 128 up turns negative here and is skipped.
    if (name.size() == 1)
        return static_cast<signed char>(name[0]);
    // Four hex digits, such as "0041" for 65, also reach codes 128–255, which one signed character
    // cannot.
    if (name.size() == 4)
        return Util::strToNum<long>(name, 16, NO_CODE);
    return NO_CODE;
}

float offsetOf(const std::string& name, const Font::Offsets& offsets)
{
    for (const auto& entry : offsets)
        if (entry.first == name)
            return entry.second;
    return 0.0f;
}

// Bytes 128–255 become negative, which every caller treats as having no letter.
int indexOf(char c) { return static_cast<signed char>(c); }

} // namespace

Font::Font(const std::string& name) : m_models(), m_offsets() { init(name, Offsets()); }

Font::Font(const std::string& name, const Offsets& offsets) : m_models(), m_offsets() { init(name, offsets); }

Font::~Font() { clear(); }

void Font::clear()
{
    // Codes without a model of their own share code 0's: delete each model once.
    std::set<Model::I_DisplayableModel*> owned(m_models, m_models + 256);
    for (Model::I_DisplayableModel* model : owned)
        delete model;
    for (int i = 0; i < 256; ++i) {
        m_models[i] = nullptr;
        m_offsets[i] = 0.0f;
    }
    m_name.clear();
}

void Font::init(const std::string& name, const Offsets& offsets)
{
    // A second init frees the models of the first.
    clear();
    Game::I_Game* game = Game::I_Game::instance();
    Model::I_ModelMaker* maker = game ? game->getModelMaker() : nullptr;
    std::vector<Model::I_DisplayableModel*> loaded;
    // On failure the font keeps no name and no models.
    if (!maker || !maker->load(("Font_" + name).c_str(), &loaded))
        return;
    m_name = name;

    std::set<Model::I_DisplayableModel*> used;
    for (Model::I_DisplayableModel* model : loaded) {
        if (!model)
            continue;
        const long code = codeOfName(model->getName());
        // A filled slot means an earlier model already took this code.
        if (code < 0 || code > 255 || m_models[code])
            continue;
        m_models[code] = model;
        m_offsets[code] = offsetOf(model->getName(), offsets);
        used.insert(model);
    }
    // Models that gave no usable code, or came after the first for their code,
    // are not used: delete them (each once).
    std::set<Model::I_DisplayableModel*> skipped;
    // The set deletes a pointer only once, even if it appears twice in the list. The used check
    // keeps a stored model from being deleted.
    for (Model::I_DisplayableModel* model : loaded)
        if (model && !used.count(model))
            skipped.insert(model);
    for (Model::I_DisplayableModel* model : skipped)
        delete model;

    // Runs after the loop, so the fallback is code 0's final model. If code 0 has none, these
    // slots stay null.
    for (int code = 1; code < 256; ++code)
        if (!m_models[code])
            m_models[code] = m_models[0];
}

std::string Font::lacking(const std::string& letters) const
{
    std::string missing;
    for (char c : letters) {
        const int code = indexOf(c);
        // Code 0 is lacking only when it is null. Any other code is lacking when it shares code
        // 0's model.
        if (code < 0 || !m_models[code] || (code != 0 && m_models[code] == m_models[0]))
            missing += c;
    }
    return missing;
}

Model::I_DisplayableModel* Font::getLetterModel(char c) const
{
    const int code = indexOf(c);
    return code < 0 ? nullptr : m_models[code];
}

float Font::getLetterOffset(char c) const
{
    const int code = indexOf(c);
    return code < 0 ? 0.0f : m_offsets[code];
}

} // namespace Text3D
