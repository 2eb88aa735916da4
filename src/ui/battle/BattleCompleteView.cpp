/*
 * Shows the banner for a completed battle: a request's id is looked up as a data row, the row's
 * buff fills the text and the role image, and a tween slides the banner in and out. The view is
 * found by object name and cached in m_view.
 */
#include "ui/battle/BattleCompleteView.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "ui/common/GameTools.h"

BattleCompleteView* BattleCompleteView::m_view = engine::StaticResets::Registered<BattleCompleteView*>(
    engine::StaticResets::Layer::Game, [] { m_view = nullptr; }, nullptr);

BattleCompleteView::~BattleCompleteView()
{
    // Only the cached view clears the pointer; the end of another instance leaves it valid.
    if (m_view == this)
        m_view = nullptr;
}

BattleCompleteView* BattleCompleteView::GetView()
{
    return CachedInstance(m_view, GAME_OBJECT_NAME);
}

// Returns false, with nothing shown, when there is no view or the id has no row.
bool BattleCompleteView::ShowRequest(const DialogGate::BattleComplete& request)
{
    if (!GetView())
        return false;
    const dataconfig::BATTLE_DATA* row = GameDataManager::GetInstance().GetBattleDatById(request.battleId);
    if (!row)
    {
        engine::Log::Error("BattleCompleteView: no battle row {}", request.battleId);
        return false;
    }
    Show(Battle(*row));
    return true;
}

void BattleCompleteView::Show(const Battle& battle)
{
    BattleCompleteView* view = GetView();
    if (!view)
        return;
    view->m_text->SetText(GameTools::GetBuffString(&battle.GetBuff()));
    view->m_img->SetSprite(GameTools::GetRoleHeadImage(static_cast<int>(battle.GetBuff().GetTarget())));
    view->SetActive(true);
    view->Play();
}

void BattleCompleteView::Play()
{
    engine::TweenSequence* sequence = engine::TweenSequence::On(m_animationGameObj);
    // A banner still moving finishes at once before the new one starts from the top.
    sequence->Complete();
    // The position is set after Complete, since finishing the old run moves the banner itself.
    sequence->Clear();
    m_animationGameObj->Transform().anchoredPosition = HIDDEN_POS;
    sequence->Move(SHOWN_POS, MOVE_IN_TIME).Wait(STAY_TIME).Move(HIDDEN_POS, MOVE_OUT_TIME).Play();
}
