#pragma once
// The ranking panel ("RankView" under the UI root): one row per place, 1 to rivals + 1, built from a
// row template before the first showing, and a row fixed in the layout that always shows the player's
// own entry. Every showing refreshes all rows and scrolls the list to the player's place. Past the last rival
// the hint line says the chart ends there: no rival has more fans.

#include "data/I18n.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "ui/common/ViewComponent.h"
#include "ui/ranking/RankItemView.h"

#include <vector>

class RankView : public ViewComponent<RankView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "RankView";

    RankView() = default;
    RankView(const RankView& other) = default;
    ~RankView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_content", m_content);
        f("m_rankViewTemplate", m_rankViewTemplate);
        f("m_masterRankView", m_masterRankView);
        f("m_info", m_info);
    }

    static RankView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    void UiUpdate();
    // Scrolls the list so the player's own row sits in its middle (as far as the list goes).
    void ScrollToMaster();

    const std::vector<RankItemView*>& GetItems() const { return m_items; }

    engine::Button* m_closeBtn = nullptr;
    engine::GameObject* m_content = nullptr;
    // A hidden row, copied once per place into m_content.
    engine::GameObject* m_rankViewTemplate = nullptr;
    RankItemView* m_masterRankView = nullptr;
    // The hint line under the title.
    I18n* m_info = nullptr;

    static constexpr const char* INFO_KEY = "ui_rank_info";
    static constexpr const char* AT_TOP_KEY = "ui_rank_top";

private:
    void BuildRows();

    static RankView* m_instance;
    engine::FreshOnCopy<std::vector<RankItemView*>> m_items;
};
