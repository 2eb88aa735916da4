#pragma once
// Process-wide access to the window control: a NullWindowControl until the program opens its window,
// and again once it is closed.

#include "engine/IWindowControl.h"

namespace engine
{

class WindowControl
{
public:
    static IWindowControl& Get();
    // Not owned; null puts a fresh NullWindowControl back.
    static void Set(IWindowControl* control);
};

} // namespace engine
