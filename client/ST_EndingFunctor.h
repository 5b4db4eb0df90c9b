#ifndef KWEP_ST_ENDINGFUNCTOR_H
#define KWEP_ST_ENDINGFUNCTOR_H

#include "client/ClientFunctor.h"
#include "client/KeptInput.h"

namespace KWEP {

// The end page (STATE_ENDING): steps the world on each update and ignores all
// input for the first two seconds of updates. After that a key press, a mouse
// event that differs from the first one kept by a button, the pressed flag or
// a deliberate move (more than a tenth of the window's height), or a joypad
// event that differs from
// the first one kept asks for the menus by raising EVENT_MENUS (queued), which
// then ends the game. A key or button pressed in the frame during which the
// guard ended counts as after it. The update that ends the guard has the page
// show how to leave it (GameClient::endPageListens), so the player sees when
// presses start to count.
class ST_EndingFunctor : public ClientFunctor {
public:
    explicit ST_EndingFunctor(GameClient* client);
    ST_EndingFunctor(const ST_EndingFunctor& other);
    ~ST_EndingFunctor() override;

    bool operator()(FSM::StatePair* pair) override;
    I_Functor* clone() const override;

    // A new showing of the client's end page: the guard starts again and
    // every ending handler drops the events it kept on an earlier one.
    static void pageShown(GameClient& client);

    // Milliseconds of updates on the end page, shared by every ending handler
    // of the client's game.
    long getTotalTime() const;

private:
    static bool pressIn(EVT::I_Event* event);
    bool askToLeave(bool leave) const;
    void restartGuard() const;

    KeptInput m_kept;
};

} // namespace KWEP

#endif
