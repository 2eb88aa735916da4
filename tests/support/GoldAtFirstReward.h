#pragma once
// The wallet's gold when the first GE_GOLD_REWARDED arrives. Made after the boot, it is the receiver
// registered last, so it hears the event before the titles and tasks, which may pay rewards of their
// own on it: what a reward paid is its gold minus the gold before. Unregisters itself when it goes.

#include "core/BigNumber.h"
#include "core/IEventReceiver.h"

#include <optional>

class GoldAtFirstReward : public IEventReceiver
{
public:
    GoldAtFirstReward();
    ~GoldAtFirstReward() override;
    GoldAtFirstReward(const GoldAtFirstReward&) = delete;
    GoldAtFirstReward& operator=(const GoldAtFirstReward&) = delete;

    void OnEvent(GameEvent& e) override;

    std::optional<BigNumber> gold;
};
