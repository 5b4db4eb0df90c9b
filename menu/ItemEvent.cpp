/*
 * Holds its own clone of an event and raises it on the bus on each select. With no event, select
 * only returns the item itself.
 */
#include "menu/ItemEvent.h"

#include "core/EventBus.h"
#include "core/I_Event.h"

namespace Menu {

ItemEvent::ItemEvent(MenuPage* page, const std::string& label, const EVT::I_Event* event)
    : MenuItem(KIND_EVENT, page, label, true), m_event(event != nullptr ? event->clone() : nullptr)
{
}

ItemEvent::~ItemEvent() = default;

void ItemEvent::accept() {}
void ItemEvent::cancel() {}

MenuItem* ItemEvent::select()
{
    if (m_event != nullptr)
        EVT::EventBus::instance()->raiseEvent(m_event.get(), false);
    return this;
}

bool ItemEvent::handleKey(unsigned char) { return false; }

} // namespace Menu
