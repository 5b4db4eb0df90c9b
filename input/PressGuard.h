#ifndef INPUT_PRESSGUARD_H
#define INPUT_PRESSGUARD_H

namespace Input {

// Tells whether a press comes too soon after a page opened to act on it: the
// second press of a double press (a tremor, a double-click habit) would
// otherwise choose on the page the first one opened. Counts the time a person
// lives through (the updates' real milliseconds), so a busy machine that slows
// play down does not stretch it. Before any page has opened every press acts.
class PressGuard {
public:
    // A press that comes within this many milliseconds of a page's opening
    // does not act there: 600 ms, the top of the medium acceptance times of
    // switch access software (300-600 ms). It holds the whole of the common
    // desktop double-click intervals (400-500 ms) and the games' 0.5 s
    // cool-down between inputs even on a clock read once a frame, and lets a
    // press 0.8 s after the one before act.
    static constexpr long DOUBLE_PRESS_MS = 600;

    // Real time passes.
    void passed(long realMs);
    // A page opens now, under the press that chose it or at the game's turn.
    void opened();
    // A press now comes within DOUBLE_PRESS_MS of the last opening.
    bool tooSoon() const;

private:
    long m_clock = 0;
    long m_opened = 0;
    bool m_anyOpened = false;
};

} // namespace Input

#endif
