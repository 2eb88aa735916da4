/*
 * Listens for one event id and copies the wallet's gold into an optional at the first delivery.
 */
#include "support/GoldAtFirstReward.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"

GoldAtFirstReward::GoldAtFirstReward()
{
    EventManager::GetInstance().RegisterEventReceiver(this, GE_GOLD_REWARDED);
}

GoldAtFirstReward::~GoldAtFirstReward()
{
    if (EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_GOLD_REWARDED);
}

void GoldAtFirstReward::OnEvent(GameEvent&)
{
    // Once set, the value stays, so later rewards do not change it.
    if (!gold)
        gold = MainManager::Instance().GetGold();
}
