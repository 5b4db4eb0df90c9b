#ifndef KWEP_PLAYER_H
#define KWEP_PLAYER_H

#include "core/Vector3.h"
#include "physics/ChipmunkWorldItem.h"

namespace KWEP {

class World;

// The player's invisible grab hand. The grab action (EVENT_GRAB) takes hold of the
// physical item nearest to the pointer on the plane z = 0 within a finger's
// width on the screen, every update drags the
// physics world's mouse body to the pointer, the release action (EVENT_RELEASE) lets go:
// at once, or, when the action's text is "CAUGHT_UP", once the held item has come
// to rest where the pointer is (a pointer that left the window leaves the hand
// at the edge, and the carrot of a quick carry drops there instead of flying on
// with the carry's speed, or short of it while it still trails), or after a
// second and a half at most. An item just thrown is not taken back while it
// leaves the hand.
class Player : public Physics::ChipmunkWorldItem {
public:
    explicit Player(Physics::ChipmunkItem* item);
    ~Player() override;

    void handleEvent(EVT::I_Event* event) override;
    // Draws nothing: the hand is invisible.
    void draw(std::vector<MathStuff::Orientation<float>>& scratch) override;

    // Subscribes to update, grab and release and forgets any grab; the world is not owned.
    virtual void setWorld(World* world);

    // A world with a camera item and a physics world, not in stasis.
    bool upAndRunning() const;
    // The point on z = 0 under the window point; false when there is none
    // (the pick line runs along the plane, or the view cannot be unprojected).
    bool getPickForZ0(int x, int y, MathStuff::Vector3<float>& pick) const;
    void moveGrabbed(int x, int y);
    void grabItem(int x, int y, bool locked);
    void releaseItem();
    // Lets go now when the held item is at the pointer, else once it is there.
    void releaseWhenCaughtUp();
    // Whether the item last let go hung on the -x side of the hand, away from
    // the snowman, at the update before: swung to the snowman it had yet to
    // pass hanging straight down, so it was let go early.
    bool letGoBehind() const;

private:
    // How far from the pointer's point on z = 0 a grab at window column x
    // reaches (world units): a finger's width on the screen in the play
    // view's scale; 0 when the view cannot be measured.
    float takeReach(int x) const;
    // Notes on which side of the hand the held item hangs, and announces in
    // the game's trace the moment it swings through the vertical below the
    // hand towards +x (the snowman's side), hanging straight down from where
    // it is held: the moment one-switch release timing is measured from.
    void followSwing(const MathStuff::Vector3<float>& pick);
    // Ends the thrown item's leaving once it lies beyond the grab's reach
    // from the pointer, or once the leaving has lasted its longest.
    void followLeaving(int x, int y, long realMs);
    // Whether a grab at the pick with that reach would take the item that
    // is leaving the hand.
    bool wouldRetake(const MathStuff::Vector3<float>& pick, float reach) const;
    // A release waiting for the held item to catch up: it happens when the item
    // has come, or when the wait has lasted its longest.
    void finishWaitingRelease(long ms);
    // The held item hangs at the pointer, nearly still.
    bool caughtUp() const;
    // The world took the held item away (a carrot that burst on the snow in
    // the hand): the hand is empty as after a let-go, so it takes again and
    // the level's record of the carrot says it came down short, not that it
    // was held until the rock landed.
    void noteHeldGone();
    // The hand holds nothing now: says so to play and on the trace.
    void emptyHand(const char* trace);

    World* m_world;
    bool m_grabbing;
    unsigned long m_heldId;    // the held item's actor, 0 when none
    bool m_heldBehind;         // the held item was on the -x side of the hand at the last update
    bool m_letGoBehind;        // m_heldBehind when the last item was let go
    bool m_heldThrough;        // the held item has been held through an update, so letting go throws it
    unsigned long m_leavingId; // the item just thrown while it leaves the hand, 0 when none
    long m_leavingMs;          // real time since that throw (milliseconds)
    long m_releaseWaitMs;      // how long a release has waited for the held item; -1 when none waits
};

} // namespace KWEP

#endif
