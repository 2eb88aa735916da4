#pragma once
// How a manager shows a dialog without knowing the screens. The UI installs one handler per kind of
// dialog at start (the game's composition does it); a manager fills in a request and calls Show...,
// which answers false when no screen took it (no handler yet, or no dialog in the scene, as in a test
// without a canvas), so the caller can log what it granted instead.
//
// The reward dialog covers what the coming managers grant too (boxes, sign-in, titles, tasks, the
// timed reward): a headline, gold, diamonds and an item, with a one-time doubling by a rewarded video.
// Another kind of dialog (a result panel, a longer reward list) joins as one more request type with
// its Set...Handler and Show... pair here.

#include "core/BigNumber.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DialogGate
{
public:
    struct ItemGrant
    {
        std::int32_t id = 0;
        std::int32_t count = 0;
    };

    // A reward the caller has already granted. When canAdDouble, the dialog offers to grant it once more
    // by a rewarded video for adPlace. Absent gold or item and 0 diamonds are not shown.
    struct Reward
    {
        std::string info;
        bool canAdDouble = false;
        std::string adPlace;
        std::optional<BigNumber> gold;
        std::int32_t diamond = 0;
        std::optional<ItemGrant> item;
        // What the video pays when it is less than the reward shown (a chain of titles shows all it paid,
        // the video pays the highest title's part again); absent, the video pays the shown reward again.
        std::optional<BigNumber> adGold;
        std::optional<std::int32_t> adDiamond;
    };

    // A battle milestone just reached: the banner shows its bonus.
    struct BattleComplete
    {
        std::int32_t battleId = 0;
    };

    // A prestige just done: its new level and multiplier.
    struct JitianComplete
    {
        BigNumber sl;
        BigNumber buff;
    };

    // The gold event's two offers, frozen when it opens: the fixed one is taken by closing, the ad one
    // after a rewarded video instead.
    struct GoldOffer
    {
        BigNumber fix;
        std::int32_t fixMinute = 0;
        BigNumber ad;
        std::int32_t adMinute = 0;
    };

    // The handler answers whether a dialog showed the request. Null removes it.
    static void SetRewardHandler(std::function<bool(const Reward&)> handler);
    static bool ShowReward(const Reward& reward);

    // The items an opened box gave, in the order they were rolled (already granted).
    static void SetBoxResultHandler(std::function<bool(const std::vector<ItemGrant>&)> handler);
    static bool ShowBoxResult(const std::vector<ItemGrant>& items);

    // The milestone banner and the prestige result.
    static void SetBattleCompleteHandler(std::function<bool(const BattleComplete&)> handler);
    static bool ShowBattleComplete(const BattleComplete& request);
    static void SetJitianCompleteHandler(std::function<bool(const JitianComplete&)> handler);
    static bool ShowJitianComplete(const JitianComplete& request);

    static void SetGoldOfferHandler(std::function<bool(const GoldOffer&)> handler);
    static bool ShowGoldOffer(const GoldOffer& offer);

    // The tap-bonus button: shown or hidden on the main screen. False when no panel took it.
    static void SetTapBonusHandler(std::function<bool(bool shown)> handler);
    static bool ShowTapBonus(bool shown);
};
