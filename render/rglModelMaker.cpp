/*
 * Loads models through the maker's file loader and wraps each in an rglModel, which takes it over;
 * the caller owns what is pushed onto out.
 */
#include "render/rglModelMaker.h"

#include "render/Model.h"
#include "render/rglModel.h"

namespace RGL {

rglModelMaker::rglModelMaker(const char* directory, const char* extension, Model::I_ModelFile* loader)
    : Model::I_ModelMaker(directory, extension, loader)
{
}

bool rglModelMaker::load(const char* name, std::vector<Model::I_DisplayableModel*>* out)
{
    if (out == nullptr)
        return false;
    std::vector<Model::Model*> models;
    // On failure every model the loader gave back is deleted, and out is left untouched.
    if (!callLoader(name, &models)) {
        for (Model::Model* model : models)
            delete model;
        return false;
    }
    for (Model::Model* model : models)
        out->push_back(new rglModel(model));
    return true;
}

} // namespace RGL
