#pragma once
// A single-line text input. Text arrives as UTF-8 from the window's text input (and, while an input
// method composes, as a composition string shown after the text until it is committed). One field at
// a time has the focus; a tap on a field focuses it, a tap elsewhere or Enter ends the edit.
//
// The maximum length counts characters (code points), not bytes; 0 means no limit. Text set from code
// is cut to the maximum too. Line breaks are dropped, and bytes that are not valid UTF-8 are replaced by
// U+FFFD, so Text() is always valid UTF-8.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/FreshOnCopy.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class InputField : public CloneableComponent<InputField>
{
public:
    using TextListener = std::function<void(const std::string&)>;

    ~InputField() override;

    const std::string& Text() const { return m_text; }
    // Replaces the text (cut to the maximum length); value-changed listeners run when it changed.
    void SetText(const std::string& text);

    const std::string& Placeholder() const { return m_placeholder; }
    void SetPlaceholder(std::string text) { m_placeholder = std::move(text); }

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int characters);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);

    // Look: font size in canvas units, text colour and placeholder colour.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
    Color TextColor() const { return m_textColor; }
    void SetTextColor(Color c) { m_textColor = c; }
    Color PlaceholderColor() const { return m_placeholderColor; }
    void SetPlaceholderColor(Color c) { m_placeholderColor = c; }

    // --- Focus and typing
    // Focusing a hidden or non-interactable field does nothing (false).
    bool Focus();
    // Ends the edit: the composition is dropped and end-edit listeners run.
    void Blur();
    bool IsFocused() const { return Focused() == this; }
    static InputField* Focused();

    // Committed text from the keyboard or the input method; characters past the maximum are dropped.
    void InsertText(const std::string& utf8);
    // Deletes the last character (or, while composing, leaves that to the input method).
    void Backspace();
    // The input method's uncommitted text; empty when it ended.
    void SetComposition(std::string text) { m_composition = std::move(text); }
    const std::string& Composition() const { return m_composition; }
    // What a renderer shows: text + composition, or the placeholder when both are empty.
    std::string DisplayText() const;
    bool ShowsPlaceholder() const { return m_text.empty() && m_composition->empty(); }

    void AddValueChangedListener(TextListener listener) { m_valueChanged->push_back(std::move(listener)); }
    void AddEndEditListener(TextListener listener) { m_endEdit->push_back(std::move(listener)); }

    // Counts code points of UTF-8 text; cuts it after `characters` code points.
    static int CharacterCount(const std::string& utf8);
    static std::string CutToCharacters(const std::string& utf8, int characters);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChangeText(std::string text);

    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = 0;
    bool m_interactable = true;
    int m_fontSize = 28;
    Color m_textColor = Color::Black();
    Color m_placeholderColor{128, 128, 128, 255};
    // Run-time state: a copy starts with no composition and no listener.
    FreshOnCopy<std::string> m_composition;
    FreshOnCopy<std::vector<TextListener>> m_valueChanged;
    FreshOnCopy<std::vector<TextListener>> m_endEdit;
};

} // namespace engine
