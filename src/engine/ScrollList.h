#pragma once
// A vertical scroll view. Its object is the viewport: everything below it is clipped to its
// rectangle, for drawing and for taps. Its content (a child object, by default the first) moves up
// as the list scrolls, by the mouse wheel or by dragging; the offset stays between 0 (top) and the
// content height minus the viewport height.
//
// The content's height is its own rectangle's; a ListLayout on the content stacks rows and grows it.

#include "engine/Component.h"
#include "engine/RectTransform.h"

#include <cstdint>
#include <functional>

namespace engine
{

class ScrollList : public CloneableComponent<ScrollList>
{
public:
    // Canvas units scrolled per wheel notch.
    static constexpr float WHEEL_STEP = 80.0f;

    GameObject* Content() const;
    void SetContent(GameObject* content);

    float ScrollOffset() const { return m_offset; }
    // Clamped to 0..MaxOffset(); moves the content at once.
    void SetScrollOffset(float offset);
    void ScrollBy(float delta) { SetScrollOffset(m_offset + delta); }
    // How far the content can scroll: its height minus the viewport's, never below 0.
    float MaxOffset() const;

    void Awake() override;
    void Update() override;
    void RemapReferences(const std::function<GameObject*(GameObject*)>& map) override;

private:
    void Apply();

    GameObject* m_content = nullptr; // null: the first child
    float m_offset = 0.0f;
    float m_baseY = 0.0f; // the content's position at scroll offset 0
    bool m_hasBase = false;
    // The layout version the offset was last clamped at; the clamp is redone only after a change.
    bool m_applied = false;
    std::uint64_t m_appliedAt = 0;
};

} // namespace engine
