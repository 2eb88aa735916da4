/*
 * Keeps a fixed set of rows in step with InvestManager's list of investments not yet bought. Start
 * subscribes to the change event and builds the rows, UiUpdate hands each row its investment, and
 * UiUpdateGold refreshes only the buttons. The full refill runs on the event, while the cheaper
 * button pass also runs on opening and on a timer.
 */
#include "ui/invest/InvestView.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "features/invest/InvestManager.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"

InvestView* InvestView::m_instance = engine::StaticResets::Registered<InvestView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

InvestView::~InvestView()
{
    if (m_instance == this)
        m_instance = nullptr;
}

InvestView* InvestView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void InvestView::Start()
{
    m_events.Listen(this, {GE_INVEST_CHANGED});
    m_oneKeyBtn->AddListener([this] { ClickOneKey(); });
    m_closeBtn->AddListener([this] { ClickClose(); });
    for (int i = 0; i < INVEST_ITEM_COUNT; ++i)
    {
        engine::GameObject* row = engine::GameObject::Instantiate(*m_investItemTemplate, m_investContent);
        InvestItemView* item = row ? row->GetComponent<InvestItemView>() : nullptr;
        if (!item)
        {
            engine::Log::Error("InvestView: the row template {} has no InvestItemView",
                               m_investItemTemplate->Path());
            // Each pass uses the same template, so further tries would fail alike; the panel works
            // with the rows made so far.
            break;
        }
        row->SetName("Item" + std::to_string(i + 1));
        row->Transform().scale = {1.0f, 1.0f};
        m_items.Get().push_back(item);
    }
    UiUpdate();
    UiUpdateGold();
}

void InvestView::OnEnable()
{
    // Opening refreshes the buttons at once and starts a full interval from there.
    m_updateTime = 0.0f;
    UiUpdateGold();
}

void InvestView::Update()
{
    m_updateTime += engine::Engine::DeltaTime();
    // With frames of 0.4 s the sum reaches 1.2 on the third frame, which refreshes and starts
    // again from zero.
    if (m_updateTime > UI_UPDATE_TIME)
    {
        UiUpdateGold();
        m_updateTime = 0.0f;
    }
}

void InvestView::OnDestroy()
{
    m_events.Clear();
}

void InvestView::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_INVEST_CHANGED)
        UiUpdate();
}

void InvestView::UiUpdate()
{
    const std::vector<Invest> list = InvestManager::Instance().GetNotInvests(INVEST_ITEM_COUNT);
    const std::vector<InvestItemView*>& items = m_items;
    // Rows past the end of the list get no investment and hide: with seven left, rows 0 to 6 are
    // filled and 7 to 9 are emptied.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->SetData(i < list.size() ? std::optional<Invest>(list[i]) : std::nullopt);
    if (m_emptyText)
        m_emptyText->Owner().SetActive(list.empty());
    UiUpdateGold();
}

void InvestView::UiUpdateGold()
{
    const std::vector<InvestItemView*>& items = m_items;
    for (InvestItemView* item : items)
        item->UiUpdateGold();
    // With nothing left to buy the one-key button has nothing to do; with the first out of reach it
    // looks so, and a press answers why.
    const bool open = !items.empty() && items.front()->GetData();
    m_oneKeyBtn->SetInteractable(open);
    m_oneKeyBtn->SetDimmed(!InvestManager::Instance().CanInvest());
}

void InvestView::ClickOneKey()
{
    // The rows are not redrawn here; that waits for GE_INVEST_CHANGED. A result of 0 brings up the
    // tip.
    if (InvestManager::Instance().InvestOneKey() == 0)
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("goldNotEnough", GameTools::TIP_TIME);
}

void InvestView::ClickClose()
{
    EventManager::GetInstance().SendEvent(GE_INVEST_VIEW_CLOSED);
    SetActive(false);
}
