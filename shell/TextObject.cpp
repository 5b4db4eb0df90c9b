/*
 * Lays out text as one movable item per character. Layout starts at the given position and steps
 * by the spacing, with each newline returning to the line's start x and dropping by the vertical
 * spacing. The letters are owned here: setText and the destructor delete them through clearText,
 * and setText then builds new ones. spin and move act on every letter.
 */
#include "shell/TextObject.h"

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Move.h"
#include "shell/Font.h"
#include "shell/MoveableItem.h"

namespace Text3D {

namespace {

// Move kinds that switch a movable item's steady yaw on and off.
const int YAW_START = 18;
// By the movable item's kind table, 18 sets and 19 clears bit 8, YAW_PLUS.
const int YAW_STOP = 19;

} // namespace

TextObject::TextObject(const Font* font, const char* text, const MathStuff::Orientation<float>* orientation,
                       const MathStuff::Vector3<float>& spacing, Game::I_Mover* mover)
    : m_font(font), m_text(text ? text : ""), m_spacing(spacing),
      m_orientation(orientation ? *orientation : MathStuff::Orientation<float>()), m_mover(mover)
{
    createText();
}

TextObject::~TextObject() { clearText(); }

void TextObject::setText(const char* text)
{
    m_text = text ? text : "";
    clearText();
    createText();
}

const std::string& TextObject::getText() const { return m_text; }

MathStuff::Orientation<float>& TextObject::getOrientation() { return m_orientation; }

const MathStuff::Orientation<float>& TextObject::getOrientation() const { return m_orientation; }

void TextObject::spin(bool on)
{
    for (Game::MoveableItem* letter : m_letters) {
        EVT::Event_Move move(EVT::EVENT_MOVE, letter->getID(), on ? YAW_START : YAW_STOP, 0.0f);
        EVT::EventBus::instance()->raiseEvent(&move, false);
        // Stopping also puts each letter's direction back to +z, undoing the yaw.
        if (!on)
            letter->getOrientation().direction = MathStuff::Vector3<float>(0.0f, 0.0f, 1.0f);
    }
}

void TextObject::clearText()
{
    for (Game::MoveableItem* letter : m_letters)
        delete letter;
    m_letters.clear();
}

void TextObject::createText()
{
    MathStuff::Vector3<float> cursor = m_orientation.position;
    const float lineStart = cursor.x;
    for (char c : m_text) {
        if (c == '\n') {
            cursor.x = lineStart;
            // With spacing y 2 and start y 5, the second line sits at y 3.
            cursor.y -= m_spacing.y;
            continue;
        }
        Game::MoveableItem* letter = new Game::MoveableItem(m_mover);
        // Without a font a letter gets no model and no vertical offset.
        letter->setModel(m_font ? m_font->getLetterModel(c) : nullptr);
        MathStuff::Orientation<float> placed = m_orientation;
        placed.position =
            MathStuff::Vector3<float>(cursor.x, cursor.y + (m_font ? m_font->getLetterOffset(c) : 0.0f), cursor.z);
        letter->setOrientation(placed);
        m_letters.push_back(letter);
        cursor.x += m_spacing.x;
    }
}

void TextObject::move(const MathStuff::Vector3<float>& delta)
{
    // Letters keep their own copies of the position, so each is shifted as well.
    m_orientation.position += delta;
    for (Game::MoveableItem* letter : m_letters)
        letter->getOrientation().position += delta;
}

} // namespace Text3D
