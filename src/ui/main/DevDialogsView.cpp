/*
 * Gives developers a button for each of several dialogs, opened with sample values. Awake decides
 * everything: while s_enabled is false it hides the panel and attaches no listeners, so the flag
 * has to be set before the panel awakes. The reward buttons change the real wallet and items and
 * do not merely show a dialog.
 */
#include "ui/main/DevDialogsView.h"

#include "core/BigNumber.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "features/items/ItemManager.h"
#include "ui/common/CommonRewardView.h"
#include "ui/common/ConfirmView.h"
#include "ui/common/GameTools.h"
#include "ui/shop/ShopView.h"

#include <limits>

namespace
{

// The variable exists only so that its initialiser registers the reset at program start. After a
// Game reset the panel is off until it is enabled again.
[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { DevDialogsView::SetEnabled(false); });

constexpr std::int32_t SAMPLE_CARD = 1011; // a role card: it has a name and an icon

// A null button is skipped, so the layout may carry just some of the buttons.
void Listen(engine::Button* button, std::function<void()> action)
{
    if (button)
        button->AddListener(std::move(action));
}

} // namespace

void DevDialogsView::Awake()
{
    if (!s_enabled)
    {
        Owner().SetActive(false);
        return;
    }
    // The call is made for its side effect and its result is ignored. Asking for the largest int
    // makes every lower balance fall short.
    Listen(m_tipBtn, [] { GameTools::IsDiamondEnough(std::numeric_limits<int>::max()); });
    Listen(m_confirmBtn,
           [this]
           {
               // Each answer writes its own word to the status label, which shows that the right
               // callback ran.
               if (ConfirmView* view = ConfirmView::GetInstance())
                   view->Show(
                       Language::GetContent("ui_tour_confirm_info"), [this] { SetStatus("confirmed"); },
                       [this] { SetStatus("cancelled"); });
           });
    // Each reward is granted first, as the game's callers do, then shown.
    Listen(m_rewardBtn,
           []
           {
               // Below the second title's 1,000, so no title reward replaces this dialog while it is looked
               // at.
               BigNumber gold(400.0, 0);
               MainManager::Instance().AddGold(gold);
               // The 50 here and the 50 given to the dialog are separate literals and must stay
               // equal for it to show what was granted.
               MainManager::Instance().ChangeDiamond(50);
               if (CommonRewardView* view = CommonRewardView::GetInstance())
                   view->Show("", true, "title", gold, 50, std::nullopt);
           });
    Listen(m_itemRewardBtn,
           []
           {
               // One Item, two of the sample card, serves both the grant and the dialog, so they
               // cannot differ.
               Item cards(SAMPLE_CARD, 2);
               ItemManager::Instance().ChangeItem(cards);
               if (CommonRewardView* view = CommonRewardView::GetInstance())
                   view->Show("", true, "qte", std::nullopt, 0, cards);
           });
    Listen(m_signBtn,
           []
           {
               // This dialog gets its text by language key, whereas the two above pass an empty
               // text to Show.
               MainManager::Instance().ChangeDiamond(30);
               if (CommonRewardView* view = CommonRewardView::GetInstance())
                   view->ShowByKey("signGetInfo", false, "", std::nullopt, 30, std::nullopt);
           });
    Listen(m_shopBtn,
           []
           {
               if (ShopView* view = ShopView::GetInstance())
                   view->SetActive(true);
           });
}

void DevDialogsView::SetStatus(const std::string& text)
{
    // The status label is optional; without it the confirmation still works but leaves no trace
    // here.
    if (m_status)
        m_status->SetText(text);
}
