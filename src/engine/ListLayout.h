#pragma once
// Stacks the active children of its object, top to bottom (or left to right), each at its own size,
// with padding and spacing, and grows the object to fit them: the rows of a list. Children are placed
// again in every frame after the layout changed (GameObject::LayoutVersion), so rows added, removed,
// resized or shown take their place before the next draw; a still list costs nothing.

#include "engine/Component.h"

#include <cstdint>

namespace engine
{

enum class ListDirection
{
    Vertical,
    Horizontal,
};

class ListLayout : public CloneableComponent<ListLayout>
{
public:
    ListDirection Direction() const { return m_direction; }
    void SetDirection(ListDirection direction)
    {
        m_direction = direction;
        m_placed = false;
    }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing)
    {
        m_spacing = spacing;
        m_placed = false;
    }
    // Space before the first row and after the last.
    float Padding() const { return m_padding; }
    void SetPadding(float padding)
    {
        m_padding = padding;
        m_placed = false;
    }
    // Whether the object's size along the stacking axis follows its rows (default on).
    bool FitContent() const { return m_fit; }
    void SetFitContent(bool fit)
    {
        m_fit = fit;
        m_placed = false;
    }

    // Places the rows now. Only values that differ are written, so a list already in place does not
    // count as a change of layout.
    void Rebuild();

    // Rows are placed for the eye (and for taps, which come in watched frames): in a frame nobody
    // looks at the placing waits, and the next watched one places them as they would have been.
    void Start() override
    {
        SetFeedsScreenOnly(true);
        Rebuild();
    }
    void Update() override;

private:
    ListDirection m_direction = ListDirection::Vertical;
    float m_spacing = 0.0f;
    float m_padding = 0.0f;
    bool m_fit = true;
    bool m_placed = false;
    std::uint64_t m_placedAt = 0; // the layout version the rows were last placed at
};

} // namespace engine
