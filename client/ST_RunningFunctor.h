#ifndef KWEP_ST_RUNNINGFUNCTOR_H
#define KWEP_ST_RUNNINGFUNCTOR_H

#include "client/ClientFunctor.h"

namespace KWEP {

// Play (STATE_RUNNING): steps the world on each update, goes to the next level
// on EVENT_NEXT_LEVEL, to the end page on EVENT_GAME_OVER and back to the menus
// on EVENT_MENUS.
class ST_RunningFunctor : public ClientFunctor {
public:
    explicit ST_RunningFunctor(GameClient* client);

    bool operator()(FSM::StatePair* pair) override;
    I_Functor* clone() const override;
};

} // namespace KWEP

#endif
