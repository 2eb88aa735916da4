#pragma once
// Destroys its own object once more than m_destroyTime seconds (a layout value) have passed since it
// first ran: short-lived effects carry it.

#include "engine/LayoutComponent.h"

class DestroyByTime : public engine::LayoutComponent<DestroyByTime>
{
public:
    void Fields(engine::FieldVisitor& f) { f("m_destroyTime", m_destroyTime); }

    void Update() override;

    float m_destroyTime = 1.0f;
    float m_updateTime = 0.0f;
};
