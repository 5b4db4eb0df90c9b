/*
 * Holds one area's rectangle, colours and icon in percent of the screen. It tests points against
 * that rectangle with or without a margin, passes it to a renderer, and writes or reads its fields
 * in one fixed order. The id comes from the unique-id base; deserialize replaces it with the
 * stored id once that has been read.
 */
#include "input/ScreenArea.h"

#include "core/I_Serializer.h"
#include "input/I_ScreenAreaRenderer.h"
#include "input/ProfileTags.h"

#include <cmath>

namespace Input {
// The name needs the id, so the name base starts empty and the area is renamed once every base
// exists. An area given id 7 is named "AREA 7".
ScreenArea::ScreenArea() : Util::NamedObject(std::string()) { setName("AREA " + std::to_string(getID())); }

// Geometry and colours are set through setEntireScreen; the values match the member initializers.
ScreenArea::ScreenArea(const std::string& name) : Util::NamedObject(name) { setEntireScreen(*this); }

// Virtual bases are built by the most derived class, so each is named here; any left out would be
// default-constructed rather than copied. Copying "AREA 3" gives "AREA 3_2", and copying that
// gives "AREA 3_2_2".
ScreenArea::ScreenArea(const ScreenArea& other)
    : Util::I_Serializable(other), Util::NamedObject(other.getName() + "_2"), Util::UniqueID<unsigned long>(other),
      Util::SerializableUniqueID<unsigned long>(other), m_left(other.m_left), m_top(other.m_top),
      m_width(other.m_width), m_height(other.m_height), m_areaColor(other.m_areaColor),
      m_highlightFlags(other.m_highlightFlags), m_highlightColor(other.m_highlightColor), m_iconId(other.m_iconId)
{
}

// Touches only the eight fields; the name and id stay as they are.
void ScreenArea::setEntireScreen(ScreenArea& area)
{
    area.m_left = 0.0f;
    area.m_top = 0.0f;
    area.m_width = 100.0f;
    area.m_height = 100.0f;
    area.m_areaColor = 0;
    area.m_highlightFlags = 1;
    area.m_highlightColor = 0;
    area.m_iconId = 0;
}

// Assigns a newly built NamedObject over the name base; the id and the eight fields are untouched.
void ScreenArea::setName(const std::string& name)
{
    static_cast<Util::NamedObject&>(*this) = Util::NamedObject(name);
}

void ScreenArea::setPercentOffsetFromLeft(float left) { m_left = left; }
void ScreenArea::setPercentOffsetFromTop(float top) { m_top = top; }
void ScreenArea::setPercentWidth(float width) { m_width = width; }
void ScreenArea::setPercentHeight(float height) { m_height = height; }
void ScreenArea::setAreaColor(unsigned long colour) { m_areaColor = colour; }
void ScreenArea::setHighLightFlags(int flags) { m_highlightFlags = flags; }
void ScreenArea::setHighLightColor(unsigned long colour) { m_highlightColor = colour; }
void ScreenArea::setIconId(int iconId) { m_iconId = iconId; }
float ScreenArea::getPercentOffsetFromLeft() const { return m_left; }
float ScreenArea::getPercentOffsetFromTop() const { return m_top; }
float ScreenArea::getPercentWidth() const { return m_width; }
float ScreenArea::getPercentHeight() const { return m_height; }
// Left 20 and width 30 give 50, an edge that contains() leaves outside the area.
float ScreenArea::getPercentOffsetOfRight() const { return m_left + m_width; }
float ScreenArea::getPercentOffsetOfBottom() const { return m_top + m_height; }
unsigned long ScreenArea::getAreaColor() const { return m_areaColor; }
int ScreenArea::getHighLightFlags() const { return m_highlightFlags; }
unsigned long ScreenArea::getHighLightColor() const { return m_highlightColor; }
int ScreenArea::getIconId() const { return m_iconId; }

bool ScreenArea::contains(float x, float y) const
{
    // Half-open on both axes: with left 20 and width 30, x = 20 is inside and x = 50 is not, so
    // areas that abut never share a point.
    return m_left <= x && x < m_left + m_width && m_top <= y && y < m_top + m_height;
}

namespace {
// A left or top edge moved out by the margin, and a right or bottom one.
float lowEdge(float edge, float margin) { return edge > std::fabs(margin) ? edge - margin : edge; }
// Because of fabs, an edge within the margin's size of the border stays put for a margin of either
// sign. Edge 98 with margin 3 stays at 98; with margin 1 it becomes 99. Edge 2 with margin -3
// stays at 2.
float highEdge(float edge, float margin) { return edge < 100.0f - std::fabs(margin) ? edge + margin : edge; }
} // namespace

bool ScreenArea::contains(float x, float y, float marginX, float marginY) const
{
    // With left 20, width 30 and margin 2, x is accepted on [18, 52); with margin -2, on [22, 48).
    return lowEdge(m_left, marginX) <= x && x < highEdge(m_left + m_width, marginX) && lowEdge(m_top, marginY) <= y
        && y < highEdge(m_top + m_height, marginY);
}

void ScreenArea::render(I_ScreenAreaRenderer* renderer, bool highlighted) const
{
    // A null renderer draws nothing.
    if (!renderer)
        return;
    renderer->drawBox(m_left, m_top, m_width, m_height, highlighted ? m_highlightColor : m_areaColor, m_iconId);
}

bool ScreenArea::serialize(Util::I_Serializer* s) const
{
    // The chain stops at the first failed put and returns false. deserialize reads the fields in
    // this same order, so the two must change together.
    return s->putString(getName(), NAME_TAG) && s->putULong(getID(), ID_TAG) && s->putFloat(m_left, LEFTOFFSET_TAG)
        && s->putFloat(m_top, TOPOFFSET_TAG) && s->putFloat(m_width, WIDTH_TAG)
        && s->putFloat(m_height, HEIGHT_TAG) && s->putULong(m_areaColor, AREACOLOR_TAG)
        && s->putInt(m_highlightFlags, HIGHLIGHTFLAGS_TAG) && s->putULong(m_highlightColor, HIGHLIGHTCOLOR_TAG)
        && s->putInt(m_iconId, ICONID_TAG);
}

bool ScreenArea::deserialize(Util::I_Serializer* s)
{
    // Name and id are taken whether or not the rest of the record reads; an id
    // that was never read leaves the one drawn from the counter.
    std::string name;
    // Zero is only a placeholder; it is used only when the id read succeeds.
    unsigned long id = 0;
    const bool nameOk = s->getString(name, NAME_TAG);
    const bool idOk = nameOk && s->getULong(id, ID_TAG);
    // The chain stops at the first failed read, so the fields after it keep their earlier values.
    const bool ok = idOk && s->getFloat(m_left, LEFTOFFSET_TAG) && s->getFloat(m_top, TOPOFFSET_TAG)
                 && s->getFloat(m_width, WIDTH_TAG) && s->getFloat(m_height, HEIGHT_TAG)
                 && s->getULong(m_areaColor, AREACOLOR_TAG) && s->getInt(m_highlightFlags, HIGHLIGHTFLAGS_TAG)
                 && s->getULong(m_highlightColor, HIGHLIGHTCOLOR_TAG) && s->getInt(m_iconId, ICONID_TAG);
    // A name that was not read empties the name rather than keeping the one built from the id.
    setName(nameOk ? name : std::string());
    if (idOk)
        setStoredID(id);
    return ok;
}

bool ScreenArea::deserializeWithHeader(Util::I_Serializer* s, const char* /*header*/)
{
    // The header word is not compared. A record that fails already at its header
    // gave no name either.
    std::string word;
    // Clears the name just as deserialize does when its own name read fails, so a failed record
    // never keeps the default name.
    if (!s->getString(word, nullptr)) {
        setName(std::string());
        return false;
    }
    return deserialize(s);
}
} // namespace Input
