/*
 * Fills the battle panel. Awake clones the row template into a fixed set of rows, and SelectType
 * writes one role's milestones into them. Each showing passes through OnEnable, which selects the
 * default tab and refreshes the total count. Rows are reused from tab to tab, so a shorter list
 * blanks the remaining ones instead of destroying them.
 */
#include "ui/battle/BattleView.h"

#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "features/battle/BattleManager.h"

#include <optional>
#include <string>

BattleView* BattleView::m_instance = engine::StaticResets::Registered<BattleView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

BattleView::~BattleView()
{
    // Another instance may be the cached one; its pointer has to survive this destruction.
    if (m_instance == this)
        m_instance = nullptr;
}

BattleView* BattleView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void BattleView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    for (int i = 0; i < ITEM_COUNT; ++i)
    {
        engine::GameObject* row = engine::GameObject::Instantiate(*m_battleItemTemplate, m_battleContent);
        BattleItemView* item = row ? row->GetComponent<BattleItemView>() : nullptr;
        if (!item)
        {
            engine::Log::Error("BattleView: the row template {} has no BattleItemView",
                               m_battleItemTemplate->Path());
            // Every clone would fail the same way, so one log entry is enough. m_items holds only
            // rows that passed this test, which is why SelectType uses them without a null check.
            break;
        }
        row->SetName("Item" + std::to_string(i + 1));
        row->Transform().scale = {1.0f, 1.0f};
        m_items.Get().push_back(item);
    }
}

void BattleView::OnEnable()
{
    // Milestones reached while the panel was closed would leave the rows of the same tab stale, so every
    // showing rebuilds them.
    m_selectType = 0;
    // Role 0 set just before differs from the default role 1, so this call gets past SelectType's
    // early return.
    SelectType(DEFAULT_SHOW_ROLE);
    const BattleManager& battles = BattleManager::Instance();
    m_completeText->SetText(std::to_string(battles.GetCompleteCount()) + " / " +
                            std::to_string(battles.GetTotalCount()));
}

void BattleView::SelectType(std::int32_t roleType)
{
    if (roleType == m_selectType)
        return;
    m_selectType = roleType;
    for (BattleBtnView* tab : m_battleBtns)
        tab->SetSelected(roleType);

    const BattleManager& battles = BattleManager::Instance();
    if (m_info)
        m_info->SetKey(battles.HasNextLevel(roleType) ? INFO_KEY : ALL_WON_KEY);
    std::vector<Battle> list = battles.GetNotCompleteBattleList(roleType, ITEM_COUNT);
    // If ten upcoming milestones came back, this insert makes eleven, and the loop over the ten
    // rows leaves the last one out.
    if (std::optional<Battle> last = battles.GetLastCompleteBattle(roleType))
        list.insert(list.begin(), *last);
    const std::vector<BattleItemView*>& items = m_items;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->SetData(i < list.size() ? std::optional<Battle>(list[i]) : std::nullopt);
}
