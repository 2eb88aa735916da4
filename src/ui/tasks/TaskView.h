#pragma once
// The tasks panel ("TaskView" under the UI root): a row per task with its gold goal, progress and
// reward, built the first time the panel shows. Every showing refreshes the rows.

#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "ui/common/ViewComponent.h"

#include <vector>

class TaskItemVeiw;

class TaskView : public ViewComponent<TaskView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "TaskView";

    TaskView() = default;
    TaskView(const TaskView& other) = default;
    ~TaskView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_rowTemplate", m_rowTemplate);
        f("m_content", m_content);
        f("m_closeBtn", m_closeBtn);
    }

    static TaskView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    // Refreshes the rows and shows the panel.
    void Show();
    void UiUpdate();

    const std::vector<TaskItemVeiw*>& GetItems() const { return m_items; }

    // A hidden row, copied once per task into m_content.
    engine::GameObject* m_rowTemplate = nullptr;
    engine::GameObject* m_content = nullptr;
    engine::Button* m_closeBtn = nullptr;

private:
    void BuildRows();

    static TaskView* m_instance;
    engine::FreshOnCopy<std::vector<TaskItemVeiw*>> m_items;
    engine::FreshOnCopy<bool> m_init;
};
