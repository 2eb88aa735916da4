#pragma once
// An invisible area that catches taps: it draws nothing, yet a tap on its rectangle stops there (and
// clicks a button on the same object or an ancestor). Placed in layouts over parts of a panel.

#include "engine/Component.h"

namespace engine
{

class RaycastTarget : public CloneableComponent<RaycastTarget>
{
};

} // namespace engine
