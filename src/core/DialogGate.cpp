#include "core/DialogGate.h"

#include "engine/StaticResets.h"

namespace
{

std::function<bool(const DialogGate::Reward&)>& RewardHandler()
{
    static std::function<bool(const DialogGate::Reward&)> handler;
    return handler;
}

std::function<bool(const std::vector<DialogGate::ItemGrant>&)>& BoxResultHandler()
{
    static std::function<bool(const std::vector<DialogGate::ItemGrant>&)> handler;
    return handler;
}

[[maybe_unused]] const bool s_reset = engine::StaticResets::Add(engine::StaticResets::Layer::Game,
                                                                []
                                                                {
                                                                    RewardHandler() = nullptr;
                                                                    BoxResultHandler() = nullptr;
                                                                });

} // namespace

void DialogGate::SetRewardHandler(std::function<bool(const Reward&)> handler)
{
    RewardHandler() = std::move(handler);
}

bool DialogGate::ShowReward(const Reward& reward)
{
    return RewardHandler() && RewardHandler()(reward);
}

void DialogGate::SetBoxResultHandler(std::function<bool(const std::vector<ItemGrant>&)> handler)
{
    BoxResultHandler() = std::move(handler);
}

bool DialogGate::ShowBoxResult(const std::vector<ItemGrant>& items)
{
    return BoxResultHandler() && BoxResultHandler()(items);
}
