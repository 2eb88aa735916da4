#pragma once
// Helpers the screens share: bonus descriptions, the sprites of roles and items, the diamond check and
// the rewarded-ad gate.

#include "engine/Sprite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class BigNumber;
class Buff;

class GameTools
{
public:
    // --- Sprites, by resource path. A missing sprite is logged as an error and gives none (the image
    // then shows nothing).
    // "Image/role" + roleType; logs "wrong role type: " + roleType.
    static engine::SpritePtr GetRoleImage(int roleType);
    // "Image/head" + roleType; logs "no sprite: head" + roleType.
    static engine::SpritePtr GetRoleHeadImage(int roleType);
    // "Image/" + name; logs "wrong item iamge name: " + name.
    static engine::SpritePtr GetItemImage(const std::string& name);
    // GetItemImage("item" + itemId).
    static engine::SpritePtr GetItemImage(int itemId);

    // --- Payments and ads
    // MainManager's diamond check; when short, the tip "diamondNotEnough" for 2 seconds first.
    static bool IsDiamondEnough(int val);
    // Whether a rewarded video is ready; when not, the tip "adNotReady" for 2 seconds first.
    static bool IsRewardedReady();
    // When a video is ready, AdManager::ShowRewarded(adName, ...); otherwise only the tip.
    static void ShowReward(const std::string& adName, std::function<void()> successCallBack,
                           std::function<void()> failCallBack);
    static constexpr float TIP_TIME = 2.0f;

    // --- Bonus descriptions
    // One-line description of a bonus: "buff" + type, filled with the target's name ("roleType" +
    // target) and the value. Speed and gold bonuses show the float value, cost bonuses the big number as
    // a factor (GetFactorString), prestige bonuses only the float value (which already includes the added 1).
    // Any other type gives the empty text.
    //   With `roomRole`, the text is shown inside that role's room: a speed, gold or cost bonus for that
    // very role reads "buff" + type + "_own", the value without the name ("gold ×4"); a bonus for the
    // whole troupe or another role still names its target.
    static constexpr std::int32_t NO_ROOM_ROLE = -1;
    static std::string GetBuffString(std::int32_t bufftype, std::int32_t targetType, float val,
                                     const BigNumber& bigNumber, std::int32_t roomRole = NO_ROOM_ROLE);
    // The same for a buff, from its type, target, float and big number; the empty text without a buff.
    static std::string GetBuffString(const Buff* buff, std::int32_t roomRole = NO_ROOM_ROLE);
    static std::string GetBuffString(const std::optional<Buff>& buff, std::int32_t roomRole = NO_ROOM_ROLE);

    // A factor as players read one beside "×" or "÷": below a thousand with up to three decimals and no
    // trailing zeros ("1.5", "1.05", "34.056", "10"); from a thousand up the big number's own text
    // ("2,500", "1.235M"). The big number's text alone rounds small factors to whole numbers (1.5 read
    // "2").
    static std::string GetFactorString(const BigNumber& factor);

    // A count of diamonds or items as players read numbers here: thousands grouped with "," as gold
    // is ("12,000"; "-1,500").
    static std::string GetCountString(std::int64_t count);

    // A long span of time as players read it: "hh:mm:ss" under a day, then the whole days before it
    // ("ui_time_one_day", "ui_time_days": "308 days, 12:36:00"), so a long absence never reads as
    // thousands of hours.
    static std::string GetDaysTimeString(double seconds);

private:
    static std::string TargetName(std::int32_t targetType);
};
