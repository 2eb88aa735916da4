#pragma once
// The screen composition: the rules (rules/RulesComposition) with the screens on top, the dialog
// handlers through which the managers show what they granted and every layout component type. The
// program, the screen tests and the drawing benchmarks boot through it; the rules boot without it.

namespace engine
{
class ComponentRegistry;
}

class GameComposition
{
public:
    // The rules' boot steps, then the dialog handlers. Once per process, and again after every reset
    // of the static state (tests).
    static void Install();

    // The rules' component types, then every screen's.
    static void RegisterComponentTypes(engine::ComponentRegistry& registry);
};
