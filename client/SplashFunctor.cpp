#include "client/SplashFunctor.h"

#include "client/GameClient.h"
#include "core/EventIds.h"
#include "core/Event_Mouse.h"
#include "core/Event_Update.h"
#include "shell/Background.h"

namespace KWEP {

namespace {

// The splash stays at least this long, in milliseconds of updates.
const long SPLASH_TIME = 1000;

} // namespace

SplashFunctor::SplashFunctor(GameClient* client) : ClientFunctor(client) {}

long SplashFunctor::getTotalTime() const { return pages().splashTime; }

bool SplashFunctor::operator()(FSM::StatePair* pair)
{
    switch (eventIdOf(pair)) {
    case EVT::EVENT_UPDATE: {
        const EVT::Event_Update* update = EVT::eventCast<EVT::Event_Update>(eventOf(pair));
        // The first update carries the time spent starting up: it is not counted.
        long& total = pages().splashTime;
        if (total == 0)
            total = 1;
        else if (update)
            total += update->ms;
        // While the audio output opens the splash stays: the music and the
        // menus' sounds start with the menus.
        if (total <= SPLASH_TIME || client()->soundOpening())
            return false;
        break;
    }
    case EVT::EVENT_MOUSE: {
        // The window tells the pointer's place when it opens: no player's act.
        const EVT::Event_Mouse* mouse = EVT::eventCast<EVT::Event_Mouse>(eventOf(pair));
        if (mouse && mouse->fromWindow)
            return false;
        break;
    }
    case EVT::EVENT_KEY:
    case EVT::EVENT_JOYPAD:
        break;
    default:
        return false;
    }
    if (client()->getBackground())
        client()->getBackground()->unload();
    client()->createMenus(false);
    return true;
}

FSM::EventHandler::I_Functor* SplashFunctor::clone() const { return new SplashFunctor(*this); }

} // namespace KWEP
