/*
 * Builds and refreshes the rows of the ranking panel. Awake copies the row template once for each
 * place, then each OnEnable redraws the rows and moves the list to the player's place. BuildRows
 * fills m_items in place order and ScrollToMaster reads place p at index p - 1, so the template
 * must carry a RankItemView.
 */
#include "ui/ranking/RankView.h"

#include "engine/ListLayout.h"
#include "engine/Log.h"
#include "engine/ScrollList.h"
#include "engine/StaticResets.h"
#include "features/ranking/RankManager.h"
#include "ui/ranking/RankItemView.h"

#include <string>

// Registered with the Game layer, so a reset of that layer sets the cached panel back to null.
RankView* RankView::m_instance = engine::StaticResets::Registered<RankView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

RankView::~RankView()
{
    // Another instance going away must not clear the pointer to the cached one.
    if (m_instance == this)
        m_instance = nullptr;
}

RankView* RankView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void RankView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { SetActive(false); });
    BuildRows();
}

void RankView::BuildRows()
{
    if (!m_content || !m_rankViewTemplate)
        return;
    // The rivals alone; the loop adds one place for the player, so 20 rivals give 21 rows.
    const auto count = static_cast<std::int32_t>(RankManager::Instance().GetSystemRank().size());
    for (std::int32_t place = 1; place <= count + 1; ++place)
    {
        engine::GameObject* row = engine::GameObject::Instantiate(*m_rankViewTemplate, m_content);
        if (!row)
        {
            engine::Log::Error("RankView: the row template {} could not be copied",
                               m_rankViewTemplate->Path());
            return;
        }
        row->SetName("Rank" + std::to_string(place));
        row->Transform().scale = {1.0f, 1.0f};
        if (auto* view = row->GetComponent<RankItemView>())
        {
            view->SetRankNum(place);
            m_items.Get().push_back(view);
        }
        row->SetActive(true);
    }
}

void RankView::OnEnable()
{
    UiUpdate();
    ScrollToMaster();
}

void RankView::ScrollToMaster()
{
    engine::GameObject* viewport = m_content ? m_content->Parent() : nullptr;
    auto* list = viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
    const auto& items = m_items.Get();
    const std::int32_t place = RankManager::Instance().GetMasterRank().GetRankNum();
    // A place of 0 or one past the built rows has no row to scroll to, and the index below needs 1
    // to size.
    if (!list || place < 1 || place > static_cast<std::int32_t>(items.size()))
        return;
    // The rows are placed before the first frame of a first showing.
    if (auto* layout = m_content->GetComponent<engine::ListLayout>())
        layout->Rebuild();
    // The player's row in the middle: the rival to overtake above it, the ones to claim below.
    const engine::Rect row = items[static_cast<std::size_t>(place - 1)]->Owner().WorldRect();
    // Both rectangles move with the scrolling, so their difference is the row's distance from the
    // content's top at any offset.
    const float top = row.y - m_content->WorldRect().y;
    // A row 1000 down and 100 high in a viewport 600 high gives 1000 + 50 - 300 = 750.
    list->SetScrollOffset(top + row.height * 0.5f - viewport->WorldRect().height * 0.5f);
}

void RankView::UiUpdate()
{
    if (m_info)
        m_info->SetKey(RankManager::Instance().IsAtTop() ? AT_TOP_KEY : INFO_KEY);
    if (m_masterRankView)
    {
        m_masterRankView->SetRankNum(RankManager::Instance().GetMasterRank().GetRankNum());
        m_masterRankView->UiUpdate();
    }
    for (RankItemView* row : m_items.Get())
        row->UiUpdate();
}
