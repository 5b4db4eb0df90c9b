/*
 * Keeps a clock of real update milliseconds and compares it with the time of the last page
 * opening.
 */
#include "input/PressGuard.h"

namespace Input {

void PressGuard::passed(long realMs)
{
    if (realMs > 0)
        m_clock += realMs;
}

void PressGuard::opened()
{
    m_opened = m_clock;
    m_anyOpened = true;
}

bool PressGuard::tooSoon() const { return m_anyOpened && m_clock - m_opened < DOUBLE_PRESS_MS; }

} // namespace Input
