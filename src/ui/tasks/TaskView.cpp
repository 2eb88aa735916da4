/*
 * Builds one row per task on the first showing and reuses the rows afterwards. Both ways in, Show
 * and plain activation, end in OnEnable, which builds if needed and then refreshes. The rows point
 * at tasks owned by TaskManager, so those tasks must stay in place as long as the rows are used.
 */
#include "ui/tasks/TaskView.h"

#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "features/tasks/TaskManager.h"
#include "ui/tasks/TaskItemVeiw.h"

#include <string>

TaskView* TaskView::m_instance = engine::StaticResets::Registered<TaskView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

TaskView::~TaskView()
{
    if (m_instance == this)
        m_instance = nullptr;
}

TaskView* TaskView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void TaskView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { SetActive(false); });
}

void TaskView::OnEnable()
{
    // The main screen's button only shows the panel, so the first showing builds the rows here.
    if (!m_init)
        BuildRows();
    UiUpdate();
}

void TaskView::Show()
{
    // Before the first showing there are no rows to refresh; activation then builds and fills
    // them.
    if (m_init)
        UiUpdate();
    SetActive(true);
}

void TaskView::BuildRows()
{
    // Set before anything can fail, so the build is attempted once per panel and later showings
    // never add a second set of rows.
    m_init = true;
    if (!m_content || !m_rowTemplate)
        return;
    for (auto& [id, task] : TaskManager::Instance().GetAllTasks())
    {
        engine::GameObject* row = engine::GameObject::Instantiate(*m_rowTemplate, m_content);
        if (!row)
        {
            engine::Log::Error("TaskView: the row template {} could not be copied", m_rowTemplate->Path());
            return;
        }
        row->SetName("Task" + std::to_string(id));
        row->Transform().scale = {1.0f, 1.0f};
        if (auto* view = row->GetComponent<TaskItemVeiw>())
        {
            // The loop binds by reference, so this is the address of the manager's own task; with
            // a loop copy it would dangle after the iteration.
            view->SetTask(&task);
            m_items.Get().push_back(view);
        }
        // The template is hidden and so is its copy, which is shown only once it has its name and
        // task.
        row->SetActive(true);
    }
}

void TaskView::UiUpdate()
{
    for (TaskItemVeiw* row : m_items.Get())
        row->UiUpdate();
}
