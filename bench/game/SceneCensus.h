#ifndef BENCH_SCENECENSUS_H
#define BENCH_SCENECENSUS_H

namespace KWEP {
class World;
}

namespace Bench {

// The GL draws a frame of the world needs, counted from the scene itself and
// not from the calls the game makes: the clear, then in every view (the play
// view and each map) every item's model. A 3-D model (a letter, a decoration)
// needs a draw per material with a texture and one for all its plain colours,
// which can go with the vertices. A line model needs a draw per outline,
// polyline and circle, each a strip or loop of its own, and one per placement
// of its filled parts (a body, moved by the part's offset), whose colours go
// with the vertices. A model of another kind is counted as one draw.
class SceneCensus {
public:
    static unsigned long drawsNeeded(KWEP::World& world);
};

} // namespace Bench

#endif
