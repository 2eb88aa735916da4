#pragma once
// Stacks the active children of its object, top to bottom (or left to right), each at its own size,
// with padding and spacing, and grows the object to fit them: the rows of a list. Children are placed
// again every frame, so rows added, removed or shown take their place before the next draw.

#include "engine/Component.h"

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
    void SetDirection(ListDirection direction) { m_direction = direction; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // Space before the first row and after the last.
    float Padding() const { return m_padding; }
    void SetPadding(float padding) { m_padding = padding; }
    // Whether the object's size along the stacking axis follows its rows (default on).
    bool FitContent() const { return m_fit; }
    void SetFitContent(bool fit) { m_fit = fit; }

    // Places the rows now.
    void Rebuild();

    void Start() override { Rebuild(); }
    void Update() override { Rebuild(); }

private:
    ListDirection m_direction = ListDirection::Vertical;
    float m_spacing = 0.0f;
    float m_padding = 0.0f;
    bool m_fit = true;
};

} // namespace engine
