#include "menu/ItemChangeTextPage.h"

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_MenuChoice.h"
#include "menu/ItemTextPage.h"

namespace Menu {

ItemChangeTextPage::ItemChangeTextPage(MenuPage* page, const std::string& label, ItemTextPage* target,
                                       int lineChange, const std::string& endLabel)
    : MenuItem(KIND_CHANGE_TEXT_PAGE, page, label, true), m_target(target), m_lineChange(lineChange),
      m_endLabel(endLabel)
{
}

ItemChangeTextPage::~ItemChangeTextPage() = default;

void ItemChangeTextPage::accept() {}
void ItemChangeTextPage::cancel() {}

// A press turns a whole page and stops on the first and on the last page:
// line by line a long text took a press per line and ran on until only its
// last line was left.
MenuItem* ItemChangeTextPage::select()
{
    if (m_target == nullptr)
        return nullptr;
    const int old = m_target->getCurLineNum();
    int page = m_target->getPageOf(old);
    if (m_lineChange > 0)
        ++page;
    else if (m_lineChange < 0 && old == m_target->getPageStart(page))
        --page; // a window between two page starts goes back to its own first
    m_target->setCurLineNum(m_target->getPageStart(page));
    if (m_target->getCurLineNum() != old) {
        EVT::Event_MenuChoice event(EVT::EVENT_MENUCHOICE, this, getID());
        EVT::EventBus::instance()->raiseEvent(&event, false);
    }
    return nullptr;
}

bool ItemChangeTextPage::handleKey(unsigned char) { return false; }

std::string ItemChangeTextPage::getString() const
{
    return atEnd() && !m_endLabel.empty() ? m_endLabel : MenuItem::getString();
}

bool ItemChangeTextPage::atEnd() const
{
    if (m_target == nullptr)
        return false;
    const int line = m_target->getCurLineNum();
    if (m_lineChange > 0)
        return m_target->getPageOf(line) == m_target->getNumPages() - 1;
    return m_lineChange < 0 && line == 0;
}

} // namespace Menu
