/*
 * Counts the draws a frame needs from the world's items. Each model's draws depend on its kind,
 * the sum is multiplied by the number of views, and one is added for the clear. Line models find
 * their filled parts' placements through the item's physics bodies.
 */
#include "SceneCensus.h"

#include <GL/gl.h>

#include <vector>

#include "physics/ChipmunkWorldItem.h"
#include "render/rglMaterial.h"
#include "render/rglModel.h"
#include "shell/WorldItem.h"
#include "world/World.h"
#include "world/rglPolyModel.h"

namespace {

typedef MathStuff::Orientation<float> Placement;

bool sameVector(const MathStuff::Vector3<float>& a, const MathStuff::Vector3<float>& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool samePlace(const Placement& a, const Placement& b)
{
    return sameVector(a.position, b.position) && sameVector(a.direction, b.direction) && sameVector(a.up, b.up)
        && sameVector(a.scale, b.scale);
}

// Parts with a plain colour share one draw; every other part, including one with no material,
// takes its own. For example, three textured parts and two plain ones give 3 + 1 = 4.
unsigned long modelDraws(const RGL::rglModel& model)
{
    unsigned long textured = 0;
    bool plain = false;
    for (int i = 0; i < model.getPartCount(); ++i) {
        const RGL::rglMaterial* material = model.getPart(i).material;
        if (material != nullptr && material->plainColour() != nullptr)
            plain = true;
        else
            ++textured;
    }
    return textured + (plain ? 1 : 0);
}

// Where a filled part lies: its body's placement and its offset.
struct Spot {
    const Placement* body;
    MathStuff::Vector3<float> offset;
};

// The item's body placements, one per model part; one placement for an item
// not made of physics.
std::vector<Placement> bodiesOf(Game::WorldItem& item)
{
    std::vector<Placement> bodies;
    if (Physics::ChipmunkWorldItem* physical = dynamic_cast<Physics::ChipmunkWorldItem*>(&item))
        physical->getPositions(bodies);
    // An item that reports no bodies also falls back to its own placement, so the list is never
    // empty and index 0 below always exists.
    if (bodies.empty())
        bodies.push_back(item.getOrientation());
    return bodies;
}

unsigned long lineModelDraws(const KWEP::rglPolyModel& model, Game::WorldItem& item)
{
    const std::vector<Placement> bodies = bodiesOf(item);
    unsigned long lines = 0;
    std::vector<Spot> spots;
    for (const KWEP::rglPolyModel::Part* part : model.getPartRecords()) {
        if (part->primitive != GL_TRIANGLES) {
            ++lines;
            continue;
        }
        const size_t index = static_cast<size_t>(part->modelPart);
        // A part index past the bodies falls back to the first body; a negative index, cast to
        // size_t, does too.
        const Placement& body = bodies[index < bodies.size() ? index : 0];
        bool known = false;
        // Filled parts whose placements and offsets match exactly, float for float, share one
        // draw. For example, four triangle parts on two bodies, all with zero offset, give 2.
        for (const Spot& spot : spots)
            known = known || (samePlace(*spot.body, body) && sameVector(spot.offset, part->offset));
        if (!known)
            spots.push_back(Spot{&body, part->offset});
    }
    return lines + spots.size();
}

unsigned long itemDraws(Game::WorldItem& item)
{
    const Model::I_DisplayableModel* model = item.getModel();
    if (model == nullptr)
        return 0;
    if (const RGL::rglModel* solid = dynamic_cast<const RGL::rglModel*>(model))
        return modelDraws(*solid);
    if (const KWEP::rglPolyModel* lines = dynamic_cast<const KWEP::rglPolyModel*>(model))
        return lineModelDraws(*lines, item);
    return 1;
}

} // namespace

namespace Bench {

unsigned long SceneCensus::drawsNeeded(KWEP::World& world)
{
    unsigned long perView = 0;
    world.walkItems([&perView](Game::WorldItem* item) { perView += itemDraws(*item); });
    // For example, items needing 5 draws, with a camera item and two listed cameras, give 1 + 3 ×
    // 5 = 16.
    const unsigned long views = (world.getCameraItem() != nullptr ? 1 : 0) + world.getCameraList().size();
    return 1 + views * perView;
}

} // namespace Bench
