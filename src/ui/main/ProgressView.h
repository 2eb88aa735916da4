#pragma once
// The progress panel ("ProgressView" under the UI root, opened from the statistics panel): the title
// ladder (the title held, then the next titles with the lifetime gold each needs and what it pays) and
// the last prestiges, newest first (when, how long the run, the renown and the multiplier they gave).
// Every showing refreshes it; the managers own every figure.

#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <string>
#include <vector>

class ProgressView : public ViewComponent<ProgressView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "ProgressView";

    ProgressView() = default;
    ProgressView(const ProgressView& other) = default;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_titleNow", m_titleNow);
        f("m_ladderRows", m_ladderRows);
        f("m_historyEmpty", m_historyEmpty);
        f("m_historyContent", m_historyContent);
        f("m_historyTemplate", m_historyTemplate);
    }

    void Awake() override;
    void OnEnable() override;
    void UiUpdate();

    // "YYYY-MM-DD HH:MM" of a local clock's ticks.
    static std::string DateText(std::int64_t ticks);

    engine::Button* m_closeBtn = nullptr;
    engine::Label* m_titleNow = nullptr;
    // One label per next title, two lines each; rows past the last title stay empty.
    std::vector<engine::Label*> m_ladderRows;
    engine::Label* m_historyEmpty = nullptr;
    engine::GameObject* m_historyContent = nullptr;
    // A hidden row with a label, copied once per history entry the save can hold.
    engine::GameObject* m_historyTemplate = nullptr;

private:
    engine::FreshOnCopy<std::vector<engine::Label*>> m_historyRows;
};
