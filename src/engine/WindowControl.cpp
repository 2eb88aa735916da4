/*
 * Keeps a pointer to the current window control, with a null control standing in when none is set.
 * Whoever sets a control must set null before destroying it, since Get dereferences the pointer
 * unchecked.
 */
#include "engine/WindowControl.h"

#include "engine/NullWindowControl.h"
#include "engine/StaticResets.h"

namespace engine
{

namespace
{

NullWindowControl s_null;
IWindowControl* s_current = &s_null;

[[maybe_unused]] const bool s_reset = StaticResets::Add(StaticResets::Layer::Engine,
                                                        []
                                                        {
                                                            s_null = NullWindowControl();
                                                            s_current = &s_null;
                                                        });

} // namespace

IWindowControl& WindowControl::Get()
{
    return *s_current;
}

void WindowControl::Set(IWindowControl* control)
{
    // Assigned in place, so earlier references to it stay valid.
    if (!control)
        s_null = NullWindowControl();
    s_current = control ? control : &s_null;
}

} // namespace engine
