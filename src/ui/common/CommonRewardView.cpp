/*
 * Presents a reward and lets one finished rewarded ad pay it again. ShowRequest turns a gate
 * request into a Show call, which settles gold, diamonds and item into members and sets the labels
 * from them. ClickAdBtn starts the ad with the current showing number, and OnAdSuccess compares
 * that number before paying from the same members. They must therefore stay as displayed until the
 * payout, and a new Show makes the payouts of earlier ads void.
 */
#include "ui/common/CommonRewardView.h"

#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/ListLayout.h"
#include "engine/StaticResets.h"
#include "features/items/ItemManager.h"
#include "services/AdManager.h"
#include "ui/common/GameTools.h"

CommonRewardView* CommonRewardView::m_instance = engine::StaticResets::Registered<CommonRewardView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

namespace
{

void SetShown(engine::Component* widget, bool shown)
{
    if (widget)
        widget->Owner().SetActive(shown);
}

// Absent gold and gold not above a default BigNumber count alike: no gold row is shown and the ad
// adds none.
bool HasGold(const std::optional<BigNumber>& gold)
{
    return gold && *gold > BigNumber();
}

} // namespace

CommonRewardView::~CommonRewardView()
{
    if (m_instance == this)
        m_instance = nullptr;
}

CommonRewardView* CommonRewardView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

bool CommonRewardView::ShowRequest(const DialogGate::Reward& reward)
{
    CommonRewardView* view = GetInstance();
    if (!view)
        return false;
    std::optional<Item> item;
    if (reward.item)
        item = Item(reward.item->id, reward.item->count);
    view->Show(reward.info, reward.canAdDouble, reward.adPlace, reward.gold, reward.diamond, item);
    // Both overrides must be set after Show, which clears them. Set earlier they would be lost,
    // and the ad would pay the full shown amounts.
    view->m_adGold = reward.adGold;
    view->m_adDiamond = reward.adDiamond;
    return true;
}

void CommonRewardView::Awake()
{
    if (m_confirmBtn)
        m_confirmBtn->AddListener([this] { ClickConfirmBtn(); });
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { ClickConfirmBtn(); });
    if (m_adBtn)
        m_adBtn->AddListener([this] { ClickAdBtn(); });
}

void CommonRewardView::Show(const std::string& info, bool canAdDouble, const std::string& adPlace,
                            std::optional<BigNumber> gold, std::int32_t diomond, std::optional<Item> item)
{
    // A callback still holding the previous number now fails the comparison in OnAdSuccess.
    ++m_showing;
    m_doubled = false;
    m_adGold.reset();
    m_adDiamond.reset();
    m_diamond = diomond;
    m_gold = gold;
    m_item = item;
    m_adPlace = adPlace;

    // The special items are shown as what they pay.
    if (m_item && m_item->IsGold())
    {
        // Gold of 500 with an item worth 300 becomes a single gold row of 800. Clearing m_item
        // afterwards keeps OnAdSuccess from granting the item on top of the gold it was turned
        // into.
        BigNumber itemGold = m_item->GetGoldBigNumber();
        if (m_gold)
            m_gold->Add(itemGold);
        else
            m_gold = itemGold;
        m_item.reset();
    }
    else if (m_item && m_item->IsDiamond())
    {
        // For example, 20 diamonds and a diamond item with count 5 show as 25.
        m_diamond += m_item->GetCount();
        m_item.reset();
    }

    if (m_double)
        m_double->SetActive(false);
    if (m_infoText)
        m_infoText->SetText(info);

    const bool showGold = HasGold(m_gold);
    if (showGold && m_goldText)
        m_goldText->SetText(m_gold->ToString());
    SetShown(m_goldText, showGold);

    const bool showDiamond = m_diamond > 0;
    if (showDiamond && m_diamondText)
        m_diamondText->SetText(GameTools::GetCountString(m_diamond));
    SetShown(m_diamondText, showDiamond);

    const bool showItem = m_item && m_item->GetCount() > 0;
    if (showItem && m_itemView)
        m_itemView->SetData(*m_item);
    SetShown(m_itemView, showItem);

    // The ad and confirm buttons take turns: while doubling is offered confirm is hidden, and the
    // close button, with the same handler, dismisses the dialog.
    SetShown(m_adBtn, canAdDouble);
    SetShown(m_confirmBtn, !canAdDouble);
    // The rows that stay close up before the first frame is drawn, not one frame later.
    if (m_goldText && m_goldText->Owner().Parent())
        if (auto* rows = m_goldText->Owner().Parent()->GetComponent<engine::ListLayout>())
            rows->Rebuild();
    SetActive(true);
}

void CommonRewardView::ShowByKey(const std::string& key, bool canAdDouble, const std::string& adPlace,
                                 std::optional<BigNumber> gold, std::int32_t diomond,
                                 std::optional<Item> item)
{
    Show(Language::GetContent(key), canAdDouble, adPlace, std::move(gold), diomond, std::move(item));
}

void CommonRewardView::ClickConfirmBtn()
{
    SetActive(false);
}

void CommonRewardView::ClickAdBtn()
{
    if (!GameTools::IsRewardedReady())
        return;
    // Copied into a local so that the callback keeps the number of this showing even if m_showing
    // has moved on when the ad ends.
    const int showing = m_showing;
    // The payout comes later from the ad service; the dialog is looked up again then, so a payout
    // after the scene (and this panel) went away grants nothing.
    AdManager::Instance().ShowRewarded(
        m_adPlace,
        [showing]
        {
            if (CommonRewardView* view = CommonRewardView::GetInstance())
                view->OnAdSuccess(showing);
        },
        nullptr);
}

void CommonRewardView::OnAdSuccess(int showing)
{
    if (showing != m_showing || m_doubled)
        return;
    // Set before the grants, so a second payout call is turned away even if it comes while they
    // are running.
    m_doubled = true;
    if (HasGold(m_gold))
    {
        // With 100 shown and an override of 50 the label reads "100 + 50" and 50 is added; without
        // an override 100 is added again. The override replaces the whole shown amount, including
        // gold merged from an item.
        const BigNumber again = m_adGold.value_or(*m_gold);
        if (m_goldText)
            m_goldText->SetText(m_gold->ToString() + " + " + again.ToString());
        MainManager::Instance().AddGold(again);
    }
    if (m_diamond > 0)
    {
        const std::int32_t again = m_adDiamond.value_or(m_diamond);
        if (m_diamondText)
            m_diamondText->SetText(GameTools::GetCountString(m_diamond) + " + " +
                                   GameTools::GetCountString(again));
        MainManager::Instance().ChangeDiamond(again);
    }
    if (m_item && m_item->GetCount() > 0)
    {
        // The item has no override, so its full count is granted again: 3 reads "3 + 3".
        const std::string text = std::to_string(m_item->GetCount());
        if (m_itemView)
            m_itemView->SetCountString(text + " + " + text);
        ItemManager::Instance().ChangeItem(*m_item);
    }
    // The offer is used up, so confirm takes the ad button's place.
    SetShown(m_adBtn, false);
    SetShown(m_confirmBtn, true);
    if (m_double)
        m_double->SetActive(true);
}
