/*
 * Gives the registry the tasks panel, its row and its claim-all button, each under its class name
 * as text.
 */
#include "ui/tasks/TaskComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/tasks/TaskClaimAllBtn.h"
#include "ui/tasks/TaskItemVeiw.h"
#include "ui/tasks/TaskView.h"

void TaskComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<TaskView>("TaskView");
    registry.Register<TaskItemVeiw>("TaskItemVeiw");
    registry.Register<TaskClaimAllBtn>("TaskClaimAllBtn");
}
