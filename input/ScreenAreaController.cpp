/*
 * Owns a vector of ScreenArea pointers and answers lookups by point, id or name. Point lookups
 * walk from the back, so the last-added area wins. Deletion, clearing and the destructor free the
 * areas. deserialize empties the list first and appends each area as it is read.
 */
#include "input/ScreenAreaController.h"

#include "input/ProfileRecords.h"
#include "input/ScreenArea.h"

#include <algorithm>

namespace Input {
ScreenAreaController::~ScreenAreaController() { clearAreas(); }

unsigned long ScreenAreaController::newArea(unsigned long id)
{
    // An id that no area has yields null, which makes the other overload append a default area.
    return newArea(static_cast<const ScreenArea*>(getArea(id)));
}

unsigned long ScreenAreaController::newArea(const ScreenArea* from)
{
    ScreenArea* area = from ? new ScreenArea(*from) : new ScreenArea();
    m_areas.push_back(area);
    return area->getID();
}

bool ScreenAreaController::deleteArea(unsigned long id)
{
    // Ids read from a file may repeat, and only the first area with this id is removed.
    AreaList::iterator it = find(id);
    if (it == m_areas.end())
        return false;
    delete *it;
    m_areas.erase(it);
    return true;
}

ScreenArea* ScreenAreaController::getArea(float x, float y) const
{
    // Walks from the back so that an area added later, which is drawn over earlier ones, is found
    // first.
    for (AreaList::const_reverse_iterator it = m_areas.rbegin(); it != m_areas.rend(); ++it) {
        if ((*it)->contains(x, y))
            return *it;
    }
    return nullptr;
}

ScreenArea* ScreenAreaController::getAreaHeld(float x, float y, const ScreenArea* current, float marginX,
                                              float marginY) const
{
    for (AreaList::const_reverse_iterator it = m_areas.rbegin(); it != m_areas.rend(); ++it) {
        // The current area grows by the margin and every other area shrinks by it. With margin 2,
        // current [20,50) and a later neighbour [50,80), x = 51 misses the neighbour's [52,78) and
        // stays in the current area's [18,52). When current is null, every area shrinks.
        const float sign = *it == current ? 1.0f : -1.0f;
        if ((*it)->contains(x, y, sign * marginX, sign * marginY))
            return *it;
    }
    return nullptr;
}

ScreenArea* ScreenAreaController::getArea(unsigned long id) const
{
    AreaList::const_iterator it = find(id);
    return it == m_areas.end() ? nullptr : *it;
}

ScreenArea* ScreenAreaController::getArea(const std::string& name) const
{
    for (ScreenArea* area : m_areas) {
        if (area->getName() == name)
            return area;
    }
    return nullptr;
}

void ScreenAreaController::render(I_ScreenAreaRenderer* renderer, const ScreenArea* current) const
{
    // List order, so later areas are drawn over earlier ones, matching the back-to-front lookups.
    for (const ScreenArea* area : m_areas)
        area->render(renderer, area == current);
}

// Deletes every owned area before emptying the vector, so no pointer is left behind.
void ScreenAreaController::clearAreas() { ProfileRecords::clear(m_areas); }

ScreenAreaController::AreaList::iterator ScreenAreaController::find(unsigned long id)
{
    return std::find_if(m_areas.begin(), m_areas.end(),
                        [id](const ScreenArea* area) { return area->getID() == id; });
}

ScreenAreaController::AreaList::const_iterator ScreenAreaController::find(unsigned long id) const
{
    return std::find_if(m_areas.begin(), m_areas.end(),
                        [id](const ScreenArea* area) { return area->getID() == id; });
}

bool ScreenAreaController::serialize(Util::I_Serializer* s) const
{
    return ProfileRecords::put(s, m_areas, NUMAREAS_TAG, AREAHEADER_TAG);
}

bool ScreenAreaController::deserialize(Util::I_Serializer* s)
{
    // Earlier areas are freed even when the read then fails.
    clearAreas();
    int count = 0;
    // A count that is missing or above MAX_PROFILE_RECORDS fails with the list left empty.
    if (!ProfileRecords::getCount(s, NUMAREAS_TAG, count))
        return false;
    for (int i = 0; i < count; ++i) {
        // The area being read stays in the list even when its record fails.
        // It starts blank, without a search of the list, so a long list
        // reads in linear time.
        ScreenArea* area = new ScreenArea();
        m_areas.push_back(area);
        if (!area->deserializeWithHeader(s, AREAHEADER_TAG))
            return false;
    }
    return true;
}
} // namespace Input
