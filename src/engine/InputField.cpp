/*
 * Edits UTF-8 text by whole characters and tells listeners about it. SetText, SetMaxLength,
 * InsertText and Backspace all end in ChangeText, which stores the text and runs the value-changed
 * listeners only if it differs. g_focused is the one focus shared by all fields: Focus blurs the
 * previous holder first, and Blur runs the end-edit listeners. OnDestroy and the destructor just
 * clear that pointer, without running listeners.
 */
#include "engine/InputField.h"

#include "engine/StaticResets.h"

#include <utf8.h>

namespace engine
{

namespace
{

InputField* g_focused = nullptr;
[[maybe_unused]] const bool s_reset =
    StaticResets::Add(StaticResets::Layer::Engine, [] { g_focused = nullptr; });

bool IsContinuation(unsigned char c)
{
    // Bytes after the first in a UTF-8 character have the form 10xxxxxx: é is C3 A9, where A9 & C0
    // gives 80 but C3 & C0 gives C0.
    return (c & 0xC0) == 0x80;
}

// Line breaks dropped, and each broken UTF-8 sequence replaced by U+FFFD, so the field (and whatever
// stores its text) only ever holds valid UTF-8 whatever the keyboard or a script sends.
std::string Cleaned(const std::string& text)
{
    // The replaced text is valid, so this recursion goes one level deep.
    if (!utf8::is_valid(text))
        return Cleaned(utf8::replace_invalid(text));
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r')
            out.push_back(c);
    return out;
}

} // namespace

InputField::~InputField()
{
    if (g_focused == this)
        g_focused = nullptr;
}

int InputField::CharacterCount(const std::string& utf8)
{
    int count = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c))
            ++count;
    return count;
}

std::string InputField::CutToCharacters(const std::string& utf8, int characters)
{
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        if (!IsContinuation(static_cast<unsigned char>(utf8[i])))
        {
            // The cut falls at the start of the first character too many: with a limit of 2, bytes
            // 61 C3 A9 62 are cut at index 3.
            if (count == characters)
                return utf8.substr(0, i);
            ++count;
        }
    }
    return utf8;
}

void InputField::SetText(const std::string& text)
{
    std::string clean = Cleaned(text);
    if (m_maxLength > 0)
        clean = CutToCharacters(clean, m_maxLength);
    ChangeText(std::move(clean));
}

void InputField::SetMaxLength(int characters)
{
    m_maxLength = characters > 0 ? characters : 0;
    if (m_maxLength > 0 && CharacterCount(m_text) > m_maxLength)
        ChangeText(CutToCharacters(m_text, m_maxLength));
}

void InputField::SetInteractable(bool on)
{
    m_interactable = on;
    if (!on && IsFocused())
        Blur();
}

bool InputField::Focus()
{
    if (!m_interactable || !IsLive())
        return false;
    if (g_focused == this)
        return true;
    if (g_focused)
        g_focused->Blur();
    g_focused = this;
    return true;
}

void InputField::Blur()
{
    if (g_focused != this)
        return;
    // Cleared before the listeners run, so a listener that calls Blur again returns at once.
    g_focused = nullptr;
    m_composition->clear();
    auto listeners = m_endEdit.Get();
    for (auto& listener : listeners)
        listener(m_text);
}

InputField* InputField::Focused()
{
    return g_focused;
}

void InputField::InsertText(const std::string& utf8)
{
    if (!m_interactable)
        return;
    m_composition->clear();
    std::string added = Cleaned(utf8);
    if (m_maxLength > 0)
    {
        int room = m_maxLength - CharacterCount(m_text);
        if (room <= 0)
            return;
        added = CutToCharacters(added, room);
    }
    if (!added.empty())
        ChangeText(m_text + added);
}

void InputField::Backspace()
{
    if (!m_interactable || !m_composition->empty() || m_text.empty())
        return;
    // For bytes 61 C3 A9, end goes from 2 back to 1, and the text left is 61.
    std::size_t end = m_text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(m_text[end])))
        --end;
    ChangeText(m_text.substr(0, end));
}

std::string InputField::DisplayText() const
{
    if (ShowsPlaceholder())
        return m_placeholder;
    return m_text + m_composition.Get();
}

void InputField::ChangeText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    // Iterating over a copy lets a listener add another one without invalidating the loop.
    auto listeners = m_valueChanged.Get();
    for (auto& listener : listeners)
        listener(m_text);
}

void InputField::OnDisable()
{
    if (IsFocused())
        Blur();
}

void InputField::OnDestroy()
{
    if (g_focused == this)
        g_focused = nullptr;
}

} // namespace engine
