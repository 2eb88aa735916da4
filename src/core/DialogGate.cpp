/*
 * Keeps one callback slot per request type and routes each Show... call to the slot of its type. A
 * setter moves its callable into the slot, replacing the former one; the matching Show... runs it
 * synchronously and hands back its answer. The slots are shared by the whole process, and a reset
 * registered with StaticResets empties them.
 */
#include "core/DialogGate.h"

#include "engine/StaticResets.h"

namespace
{

// The slot is built on first use, so code running during static initialisation already finds it
// ready.
template <typename Request> std::function<bool(const Request&)>& Handler()
{
    static std::function<bool(const Request&)> handler;
    return handler;
}

using BoxResult = std::vector<DialogGate::ItemGrant>;

// Each request type needs its line here, or its handler and whatever it captured would outlive the
// reset.
[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game,
                              []
                              {
                                  Handler<DialogGate::Reward>() = nullptr;
                                  Handler<BoxResult>() = nullptr;
                                  Handler<DialogGate::BattleComplete>() = nullptr;
                                  Handler<DialogGate::JitianComplete>() = nullptr;
                                  Handler<DialogGate::GoldOffer>() = nullptr;
                                  Handler<bool>() = nullptr;
                              });

template <typename Request> bool Show(const Request& request)
{
    const auto& handler = Handler<Request>();
    // Testing first matters: calling an empty std::function throws.
    return handler && handler(request);
}

} // namespace

void DialogGate::SetRewardHandler(std::function<bool(const Reward&)> handler)
{
    Handler<Reward>() = std::move(handler);
}

bool DialogGate::ShowReward(const Reward& reward)
{
    return Show(reward);
}

void DialogGate::SetBoxResultHandler(std::function<bool(const std::vector<ItemGrant>&)> handler)
{
    Handler<BoxResult>() = std::move(handler);
}

bool DialogGate::ShowBoxResult(const std::vector<ItemGrant>& items)
{
    // Deduces the vector type that BoxResult names, so it reaches the same slot.
    return Show(items);
}

void DialogGate::SetBattleCompleteHandler(std::function<bool(const BattleComplete&)> handler)
{
    Handler<BattleComplete>() = std::move(handler);
}

bool DialogGate::ShowBattleComplete(const BattleComplete& request)
{
    return Show(request);
}

void DialogGate::SetJitianCompleteHandler(std::function<bool(const JitianComplete&)> handler)
{
    Handler<JitianComplete>() = std::move(handler);
}

bool DialogGate::ShowJitianComplete(const JitianComplete& request)
{
    return Show(request);
}

void DialogGate::SetGoldOfferHandler(std::function<bool(const GoldOffer&)> handler)
{
    Handler<GoldOffer>() = std::move(handler);
}

bool DialogGate::ShowGoldOffer(const GoldOffer& offer)
{
    return Show(offer);
}

void DialogGate::SetTapBonusHandler(std::function<bool(bool)> handler)
{
    // The slot is keyed by plain bool, so another dialog taking a bare bool would overwrite this
    // handler.
    Handler<bool>() = std::move(handler);
}

bool DialogGate::ShowTapBonus(bool shown)
{
    return Show(shown);
}
