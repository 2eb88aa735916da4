#pragma once
// The tooltip ("TooltipView" under the UI root, drawn over everything): when the pointer has rested on
// an object with a TooltipSource for SHOW_AFTER_SECONDS, or a press has been held still (a long press),
// a small panel shows the source's text beside the pointer, kept inside the canvas; it goes as soon as
// the pointer moves to something else or leaves the window. It never takes a tap itself.
//
// Headless there is no pointer, so it stays hidden unless a script rests one ("hover PATH").

#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

#include <string>

class TooltipView : public engine::LayoutComponent<TooltipView>
{
public:
    static constexpr float SHOW_AFTER_SECONDS = 0.5f;
    // Panel width and the height of one line of text, in canvas units; the panel grows by lines.
    static constexpr float WIDTH = 460.0f;
    static constexpr float LINE_HEIGHT = 34.0f;
    static constexpr float PADDING = 14.0f;
    // Gap between the pointer and the panel, and between the panel and the canvas edge.
    static constexpr float GAP = 28.0f;
    static constexpr float MARGIN = 8.0f;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_panel", m_panel);
        f("m_text", m_text);
    }

    void Start() override;
    void Update() override;

    // The text on show; empty while hidden.
    const std::string& GetShownText() const { return m_shown.Get(); }

    engine::GameObject* m_panel = nullptr;
    engine::Label* m_text = nullptr;

private:
    void Hide();
    void ShowAt(const std::string& text, float x, float y);

    engine::FreshOnCopy<std::string> m_shown;
};
