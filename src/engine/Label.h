#pragma once
// A text label: UTF-8 text drawn in the object's rectangle with a font size, a colour, an alignment and
// optional word wrap. Headless runs keep the text only; the window backend renders it. With a smallest
// font size set, a text too big for the rectangle is drawn smaller (engine::TextMeasure decides).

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

    // Off (0): the text is always drawn at FontSize. Set: a text that does not fit the rectangle at
    // FontSize (one line: its width; wrapped: its height) steps down to the largest size that fits, not
    // below this one.
    int MinFontSize() const { return m_minFontSize; }
    void SetMinFontSize(int size) { m_minFontSize = size > 0 ? size : 0; }
    // The size the text is drawn at in a rectangle of `width` x `height` canvas units. Remembered for
    // the last text and rectangle, so a still frame measures nothing.
    int FittedFontSize(float width, float height) const;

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
    int m_minFontSize = 0;
    Color m_color = Color::White();
    HorizontalAlign m_hAlign = HorizontalAlign::Center;
    VerticalAlign m_vAlign = VerticalAlign::Middle;
    bool m_wrap = false;
    bool m_raycastTarget = false;

    struct Fitted
    {
        std::string text;
        int fontSize = 0;
        int minFontSize = 0;
        bool wrap = false;
        float width = -1.0f;
        float height = -1.0f;
        int size = 0;
    };
    mutable Fitted m_fitted;
};

} // namespace engine
