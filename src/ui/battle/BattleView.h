#pragma once
// The battle panel ("BattleView" under the UI root): a tab per role, and for the selected role its last
// reached milestone followed by its next ones, with the count of reached milestones over all. It opens
// on role 1's tab, every time with fresh rows: milestones may have been reached since it was last open.
// For a role with every milestone won the hint line says there are no more (its table ends there).

#include "data/I18n.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/battle/BattleBtnView.h"
#include "ui/battle/BattleItemView.h"
#include "ui/common/ViewComponent.h"

#include <cstdint>
#include <vector>

class BattleView : public ViewComponent<BattleView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "BattleView";
    static constexpr int ITEM_COUNT = 10;
    static constexpr std::int32_t DEFAULT_SHOW_ROLE = 1;

    BattleView() = default;
    BattleView(const BattleView& other) = default;
    ~BattleView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_battleBtns", m_battleBtns);
        f("m_battleContent", m_battleContent);
        f("m_battleItemTemplate", m_battleItemTemplate);
        f("m_completeText", m_completeText);
        f("m_info", m_info);
    }

    // BattleManager.GetView(): the panel, or null when the scene has none.
    static BattleView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    // Selects a role's tab and shows its milestones; the tab already selected keeps its rows.
    void SelectType(std::int32_t roleType);
    std::int32_t GetSelectType() const { return m_selectType; }
    const std::vector<BattleItemView*>& GetItems() const { return m_items; }

    engine::Button* m_closeBtn = nullptr;
    std::vector<BattleBtnView*> m_battleBtns;
    engine::GameObject* m_battleContent = nullptr;
    engine::GameObject* m_battleItemTemplate = nullptr;
    engine::Label* m_completeText = nullptr;
    // The hint line under the title.
    I18n* m_info = nullptr;

    static constexpr const char* INFO_KEY = "ui_showdown_info";
    static constexpr const char* ALL_WON_KEY = "ui_showdown_all_won";

private:
    engine::FreshOnCopy<std::int32_t> m_selectType;
    engine::FreshOnCopy<std::vector<BattleItemView*>> m_items;
    static BattleView* m_instance;
};
