#pragma once
// A text label: UTF-8 text drawn in the object's rectangle with a font size, a colour, an alignment and
// optional word wrap. Headless runs keep the text only; the window backend renders it.

#include "engine/Color.h"
#include "engine/Component.h"

#include <string>

namespace engine
{

enum class HorizontalAlign
{
    Left,
    Center,
    Right,
};

enum class VerticalAlign
{
    Top,
    Middle,
    Bottom,
};

class Label : public CloneableComponent<Label>
{
public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    // Size in canvas units (pixels at the 720 x 1280 design size). Default 28.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    HorizontalAlign HAlign() const { return m_hAlign; }
    VerticalAlign VAlign() const { return m_vAlign; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v)
    {
        m_hAlign = h;
        m_vAlign = v;
    }

    // Off: one line, cut at the rectangle. On: words wrap at the rectangle's width.
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

    // Whether taps on the label stop at it (and reach a button on it or above it). Default off, so a
    // caption never swallows taps meant for what lies under it.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

private:
    std::string m_text;
    int m_fontSize = 28;
    Color m_color = Color::White();
    HorizontalAlign m_hAlign = HorizontalAlign::Center;
    VerticalAlign m_vAlign = VerticalAlign::Middle;
    bool m_wrap = false;
    bool m_raycastTarget = false;
};

} // namespace engine
