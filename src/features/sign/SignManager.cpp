/*
 * Pays the daily sign-in and reopens it when a new day starts. Sign pays and sets the saved flag
 * through ChangeSign; GE_NEW_DAY clears it the same way, but only if m_reset says a reset is due.
 * Init has to load m_reset before it registers, so that an early event is judged against the saved
 * day.
 */
#include "features/sign/SignManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

SignManager::~SignManager()
{
    if (m_registered && EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_NEW_DAY);
}

void SignManager::Init()
{
    m_reset.Load();
    if (m_registered)
        return;
    EventManager::GetInstance().RegisterEventReceiver(this, GE_NEW_DAY);
    m_registered = true;
}

void SignManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() != GE_NEW_DAY || !m_reset.IsDue())
        return;
    m_reset.Done();
    ChangeSign(false);
}

bool SignManager::HasSigned() const
{
    return SaveDataTools::GetBool(SAVE_KEY_HAS_SIGNED, false);
}

void SignManager::ChangeSign(bool val)
{
    // If yesterday was not signed, the new day finds the flag already false, so nothing is written
    // or sent.
    if (val == HasSigned())
        return;
    SaveDataTools::SetBool(SAVE_KEY_HAS_SIGNED, val);
    EventManager::GetInstance().SendEvent(GE_SIGN_CHANGED);
}

bool SignManager::Sign()
{
    if (HasSigned())
        return false;
    const std::int32_t diamonds = engine::Runtime::Random().Int(MIN_DIAMOND, MAX_DIAMOND - 1);
    MainManager::Instance().ChangeDiamond(diamonds);
    DialogGate::Reward reward;
    reward.info = Language::GetContent("signGetInfo");
    reward.diamond = diamonds;
    // The diamonds are already in the wallet; the dialog only displays them, and the log stands in
    // when it is not shown.
    if (!DialogGate::ShowReward(reward))
        engine::Log::Info("sign-in paid {} diamonds", diamonds);
    ChangeSign(true);
    return true;
}
