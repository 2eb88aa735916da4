#pragma once
// An invisible area that catches taps: it draws nothing, yet a tap on its rectangle stops there and
// clicks a button on the same object or an ancestor. Placed in layouts over parts of a panel.

#include "engine/RaycastTarget.h"

#include <memory>

class NoDrawingRayCast : public engine::RaycastTarget
{
public:
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<NoDrawingRayCast>(*this);
    }
};
