/*
 * Binds one physical item to a line model whose parts follow that item's bodies. The constructor
 * makes the item point back here. The part-pairs overload of setModel, and removeBody, rebuild
 * m_partIndexes, a body index for each model part. draw relies on that list: getPositions moves
 * this item to body 0 and gives each part its body's orientation, or the parked one when the part
 * has no body.
 */
#include "physics/ChipmunkWorldItem.h"

#include "physics/BodyIndex.h"
#include "physics/ChipmunkItem.h"
#include "physics/DisplayablePolyModel.h"

namespace Physics {

// The base starts with no model; one arrives only through the part-pairs overload of setModel.
ChipmunkWorldItem::ChipmunkWorldItem(ChipmunkItem* item) : Game::WorldItem(nullptr), m_item(item)
{
    // A null item is allowed: it counts as zero bodies, so every part is drawn parked.
    if (m_item)
        m_item->setOwner(this);
    // Line models face along x, as the bodies do at angle 0.
    ownOrientation().direction = MathStuff::Vector3<float>(1.0f, 0.0f, 0.0f);
}

ChipmunkWorldItem::~ChipmunkWorldItem() = default;

void ChipmunkWorldItem::handleEvent(EVT::I_Event*) {}

void ChipmunkWorldItem::setModel(Model::I_DisplayableModel*) {}

void ChipmunkWorldItem::setOrientation(const MathStuff::Orientation<float>&) {}

void ChipmunkWorldItem::draw(std::vector<MathStuff::Orientation<float>>& parts)
{
    Model::I_DisplayableModel* model = getModel();
    // Without a model the scratch list is left as it was.
    if (!model)
        return;
    getPositions(parts);
    model->display(parts);
}

void ChipmunkWorldItem::setModel(DisplayablePolyModel* model, const PartPairs& pairs)
{
    Game::WorldItem::setModel(model);
    m_pairs = pairs;
    // The indexes must follow the new pairs; old ones would place parts by the previous model's
    // order.
    generateIndexes(true);
}

DisplayablePolyModel* ChipmunkWorldItem::getPolyModel() const
{
    // Null when the base holds a model of another kind, and generateIndexes then leaves the index
    // list empty.
    return dynamic_cast<DisplayablePolyModel*>(getModel());
}

void ChipmunkWorldItem::removeBody(const std::string& name)
{
    if (m_item)
        m_item->removeBody(name);
    // Removing a body can shift the other bodies' places in the list, so every part is looked up
    // again, even without an item.
    generateIndexes(false);
}

ChipmunkItem* ChipmunkWorldItem::getChipmunkItem() const { return m_item.get(); }

void ChipmunkWorldItem::generateIndexes(bool)
{
    m_partIndexes.clear();
    const DisplayablePolyModel* model = getPolyModel();
    if (!model)
        return;
    // A static empty list gives the reference something to bind to when there is no item.
    static const std::vector<std::string> l_noBodies;
    const std::vector<std::string>& bodies = m_item ? m_item->getBodyNames() : l_noBodies;
    for (const std::string& part : model->getPartNames()) {
        int index = -1;
        // The first pair naming the part wins; a part named by no pair keeps -1.
        for (const auto& pair : m_pairs) {
            if (pair.first == part) {
                index = bodyIndex(bodies, pair.second);
                break;
            }
        }
        m_partIndexes.push_back(index);
    }
}

void ChipmunkWorldItem::getPositions(std::vector<MathStuff::Orientation<float>>& out)
{
    const int bodies = m_item ? m_item->getBodyCount() : 0;
    if (bodies > 0)
        ownOrientation() = m_item->getPosition(0);
    out.clear();
    out.reserve(m_partIndexes.size());
    for (int index : m_partIndexes) {
        // Each index is checked against the current body count: with indexes {0, 2} and two
        // bodies, part 1 is parked.
        const bool placed = index >= 0 && index < bodies;
        out.push_back(placed ? m_item->getPosition(index) : parkedOrientation());
    }
}

MathStuff::Orientation<float> ChipmunkWorldItem::parkedOrientation()
{
    return MathStuff::Orientation<float>(
        MathStuff::Vector3<float>(0.0f, 0.0f, 100000.0f), MathStuff::Vector3<float>(0.0f, 0.0f, -1.0f),
        MathStuff::Vector3<float>(0.0f, 1.0f, 0.0f), MathStuff::Vector3<float>(1.0f, 1.0f, 1.0f));
}

} // namespace Physics
