#pragma once
// One row of the tasks panel: the goal ("taskInfo" with the gold to earn), the progress as a bar and a
// percentage ("100%" once past the goal), the reward, and a claim button that turns into a claimed
// marker. Claiming an unfinished task shows the tip "taskNotComplete" and changes nothing.

#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

#include <string>

class Task;

class TaskItemVeiw : public engine::LayoutComponent<TaskItemVeiw>
{
public:
    static constexpr float TIP_TIME = 2.0f;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_claimBtn", m_claimBtn);
        f("m_hasClaimed", m_hasClaimed);
        f("m_diamondCountText", m_diamondCountText);
        f("m_itemImg", m_itemImg);
        f("m_itemCountText", m_itemCountText);
        f("m_completeText", m_completeText);
        f("m_completeImage", m_completeImage);
        f("m_infoText", m_infoText);
    }

    void Awake() override;
    void SetTask(Task* task) { m_task = task; }
    Task* GetTask() const { return m_task; }
    // Nothing without a task.
    void UiUpdate();
    void ClickClaim();

    // The progress text: "100%" above 1, otherwise the percentage with two decimals.
    static std::string ProgressText(double complete);

    engine::Button* m_claimBtn = nullptr;
    engine::GameObject* m_hasClaimed = nullptr;
    engine::Label* m_diamondCountText = nullptr;
    engine::Image* m_itemImg = nullptr;
    engine::Label* m_itemCountText = nullptr;
    engine::Label* m_completeText = nullptr;
    engine::Image* m_completeImage = nullptr;
    engine::Label* m_infoText = nullptr;

private:
    engine::FreshOnCopy<Task*> m_task;
};
