/*
 * Owns the model data it draws, and answers its name, with a fixed text when there is no model
 * data.
 */
#include "shell/I_DisplayableModel.h"

#include "shell/I_ModelData.h"

namespace Model {

I_DisplayableModel::I_DisplayableModel(I_ModelData* data) : m_data(data) {}

I_DisplayableModel::~I_DisplayableModel() = default;

I_ModelData* I_DisplayableModel::getModelData() const { return m_data.get(); }

const std::string& I_DisplayableModel::getName() const
{
    if (m_data)
        return m_data->getModelName();
    // A function-local static, so the returned reference stays valid after the call.
    static const std::string l_noModel("NO_MODEL_POINTER");
    return l_noModel;
}

} // namespace Model
