#include "core/DialogGate.h"

#include "engine/StaticResets.h"

namespace
{

std::function<bool(const DialogGate::Reward&)>& RewardHandler()
{
    static std::function<bool(const DialogGate::Reward&)> handler;
    return handler;
}

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { RewardHandler() = nullptr; });

} // namespace

void DialogGate::SetRewardHandler(std::function<bool(const Reward&)> handler)
{
    RewardHandler() = std::move(handler);
}

bool DialogGate::ShowReward(const Reward& reward)
{
    return RewardHandler() && RewardHandler()(reward);
}
