#pragma once
// The layout component types of the timed reward, sign-in, gold event and tap-bonus panels, and the
// dialog gates through which their managers open them.

namespace engine
{
class ComponentRegistry;
}

class DailyComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
    static void InstallDialogHandlers();
};
