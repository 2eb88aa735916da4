#pragma once
// The boot scene "Launch", built in code until the scene layout files exist: a canvas with the boot
// controller and its progress bar. A layout registered for "Launch" takes precedence.

class BootScene
{
public:
    // Registers the builder unless one for "Launch" is already registered.
    static void RegisterFallback();
};
