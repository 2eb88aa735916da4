/*
 * Runs one clock, m_updateTime, for both halves of the tap bonus: the random wait while the button
 * is hidden and the limited time it stays up. UpdateByTime flips between the two through Show and
 * Hide, and Claim ends the shown half early. Hide draws the next wait, so Init has to draw the
 * first one.
 */
#include "features/events/QteManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "features/items/ItemManager.h"

#include <cmath>

QteManager::~QteManager()
{
    // The bus may already be gone at shutdown, so it is asked for only while it exists.
    if (m_registered && EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_NEW_DAY);
}

void QteManager::Init()
{
    if (!m_registered)
    {
        EventManager::GetInstance().RegisterEventReceiver(this, GE_NEW_DAY);
        m_registered = true;
    }
    m_count = SaveDataTools::GetInt(SAVE_KEY_QTE_COUNT, 0, 0, MAX_COUNT);
    m_reset.Load();
    SetShowTime();
}

void QteManager::UpdateByTime(float time)
{
    if (!std::isfinite(time) || time <= 0.0f)
        return;
    m_updateTime += time;
    if (m_isShow)
    {
        if (m_updateTime > SHOWN_SECONDS)
        {
            Hide();
            m_updateTime = 0.0f;
        }
        return;
    }
    if (m_updateTime > m_showTime)
    {
        // At the cap the clock still restarts, so after a new day clears the count the button
        // returns when the running wait ends, not at once.
        if (m_count < MAX_COUNT)
            Show();
        m_updateTime = 0.0f;
    }
}

void QteManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() != GE_NEW_DAY || !m_reset.IsDue())
        return;
    m_reset.Done();
    Reset();
}

void QteManager::Reset()
{
    m_count = 0;
    SaveDataTools::SetInt(SAVE_KEY_QTE_COUNT, m_count);
}

void QteManager::Show()
{
    m_isShow = true;
    DialogGate::ShowTapBonus(true);
}

void QteManager::Hide()
{
    m_isShow = false;
    DialogGate::ShowTapBonus(false);
    SetShowTime();
}

void QteManager::SetShowTime()
{
    m_showTime = engine::Runtime::Random().Float(SHOW_TIME_MIN, SHOW_TIME_MAX);
}

std::optional<Item> QteManager::Claim()
{
    // A second click in the same frame, or one that arrives after the button went, is not a tap.
    if (!m_isShow)
        return std::nullopt;
    ++m_count;
    SaveDataTools::SetInt(SAVE_KEY_QTE_COUNT, m_count);
    // The count already includes this tap: tap 29 gives 29 < 30 and rolls 9999, tap 30 rolls 9998.
    const std::int32_t dropId = m_count < SWITCH_COUNT ? DROP_FIRST : DROP_LATER;
    // An empty roll also empties m_reward, so GetReward does not keep an older item.
    m_reward = m_dropSource ? m_dropSource(dropId) : std::nullopt;
    if (!m_reward)
        engine::Log::Warning("tap bonus: drop {} gave nothing", dropId);
    else
        ItemManager::Instance().ChangeItem(*m_reward);
    // The timer is not reset: the seconds the button was up count toward the next wait.
    Hide();
    if (!m_reward)
        return std::nullopt;
    DialogGate::Reward reward;
    reward.canAdDouble = true;
    reward.adPlace = AD_NAME_QTE;
    reward.item = DialogGate::ItemGrant{m_reward->GetId(), m_reward->GetCount()};
    DialogGate::ShowReward(reward);
    return m_reward;
}
