/*
 * Adds up clock time and, once it passes 0.2 seconds, asks AdManager about rewarded videos and
 * switches the two optional markers.
 */
#include "services/AdState.h"

#include "engine/Engine.h"
#include "services/AdManager.h"

void AdState::Start()
{
    SetFeedsScreenOnly(true);
}

void AdState::Update()
{
    m_updateTime += m_clock.Take();
    if (m_updateTime <= UPDATE_TIME)
        return;
    m_updateTime = 0.0f;
    const bool ready = AdManager::Instance().IsRewardedReady();
    if (m_ready)
        m_ready->SetActive(ready);
    if (m_notReady)
        m_notReady->SetActive(!ready);
}
