#ifndef KWEP_COLLISIONTYPE_H
#define KWEP_COLLISIONTYPE_H

namespace KWEP {

// The collision types the item files give their shapes (NAME_COLLISION_TYPE),
// by the files' numbers: a new type goes before COLLISION_TYPE_COUNT and no
// number changes. Only the types a collision rule is bound to need a name in
// the code; the others name what the files use them for.
enum CollisionType : unsigned {
    COLLIDE_FREELY = 0,       // under no rule (the swing's seat)
    COLLIDE_GROUND = 1,       // the ground's slab
    COLLIDE_CARROT = 2,       // the carrot and its leaves
    COLLIDE_SNOWMAN_BASE = 3, // the snowman's base ball
    COLLIDE_SNOWMAN_PART = 4, // the snowman's other balls
    COLLIDE_UNUSED = 5,       // given to no shape
    COLLIDE_ROCK = 6,         // the snowman's rock
    COLLIDE_FRAGMENT = 7,     // the pieces of a burst
    COLLIDE_SNOWBALL = 8,     // a thrown snowball
    COLLIDE_LETTER = 9,       // a flying letter
    COLLISION_TYPE_COUNT
};

} // namespace KWEP

#endif
