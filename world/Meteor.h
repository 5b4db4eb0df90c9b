#ifndef KWEP_METEOR_H
#define KWEP_METEOR_H

#include "physics/ChipmunkWorldItem.h"

namespace Game {
class I_CameraItem;
}

namespace KWEP {

class CarrotCamera;
class Player;

// The snowman's rock. The action camera frames it with the player; once it
// has landed, the game is lost after HIT_END_DELAY (EVENT_GAME_OVER with the phrase
// rule LOST_GAME_RULE). It has landed when it touches the ground, and also
// when it lies still on anything else (the carrot, a snowman part, the swing,
// a fragment) or has flown for FLIGHT_LIMIT_MS (it fell out of the world, or
// never comes to rest): a level always ends.
class Meteor : public Physics::ChipmunkWorldItem {
public:
    // The camera is used only when it is the action camera; neither it nor the
    // player is owned or kept beyond the camera's tracking.
    Meteor(Physics::ChipmunkItem* item, Game::I_CameraItem* camera, Player* player);
    ~Meteor() override;

    void update(long ms) override;
    void draw(std::vector<MathStuff::Orientation<float>>& scratch) override;

    // Milliseconds in flight after which the rock counts as landed wherever it is.
    static constexpr long FLIGHT_LIMIT_MS = 10000;

private:
    bool landed(long ms);

    CarrotCamera* m_camera;
    int m_endTimer;  // 0 while flying
    long m_flightMs; // since the throw, up to FLIGHT_LIMIT_MS
    long m_stillMs;  // since the rock last moved at speed
};

} // namespace KWEP

#endif
