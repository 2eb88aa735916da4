#include "ui/ranking/RankView.h"

#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "features/ranking/RankManager.h"
#include "ui/ranking/RankItemView.h"

#include <string>

RankView* RankView::m_instance = engine::StaticResets::Registered<RankView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

RankView::~RankView()
{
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
