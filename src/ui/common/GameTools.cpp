#include "ui/common/GameTools.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "data/Language.h"
#include "data/LanguageParam.h"
#include "economy/Buff.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "engine/SpriteCache.h"
#include "features/items/Item.h"
#include "services/AdManager.h"
#include "ui/common/TipInfoView.h"

#include <cmath>

std::string GameTools::GetBuffString(std::int32_t bufftype, std::int32_t targetType, float val,
                                     const BigNumber& bigNumber, std::int32_t roomRole)
{
    // Inside a role's own room the name would only repeat the room's heading: "buff" + type + "_own"
    // says the same without it. The whole troupe's bonuses and another role's keep their name.
    const bool own = roomRole != NO_ROOM_ROLE && targetType == roomRole;
    const std::string key = "buff" + std::to_string(bufftype) + (own ? "_own" : "");
    switch (bufftype)
    {
    case 1: // SpeedAdd
    case 2: // GoldAdd: the float value, not the big number
        if (own)
            return Language::GetContent(key, {val});
        return Language::GetContent(key, {TargetName(targetType), val});
    case 3: // CostReduce
    {
        // Not the big number's own text: it rounds below a thousand, and a card's ÷1.2 read "÷1".
        const std::string divisor = GetFactorString(bigNumber);
        if (own)
            return Language::GetContent(key, {divisor});
        return Language::GetContent(key, {TargetName(targetType), divisor});
    }
    case 4: // JitianAdd: the prestige bonus names no role
        return Language::GetContent("buff4", {val});
    default:
        return std::string();
    }
}

std::string GameTools::GetBuffString(const Buff* buff, std::int32_t roomRole)
{
    if (!buff)
        return std::string();
    // Speed and prestige buffs carry no big number; their texts do not show one.
    const BigNumber big = buff->GetBigNumber().value_or(BigNumber());
    return GetBuffString(static_cast<std::int32_t>(buff->GetBuffType()),
                         static_cast<std::int32_t>(buff->GetTarget()), buff->GetFloat(), big, roomRole);
}

std::string GameTools::GetBuffString(const std::optional<Buff>& buff, std::int32_t roomRole)
{
    return GetBuffString(buff ? &*buff : nullptr, roomRole);
}

std::string GameTools::TargetName(std::int32_t targetType)
{
    return Language::GetContent("roleType" + std::to_string(targetType));
}

// --- Sprites

engine::SpritePtr GameTools::GetRoleImage(int roleType)
{
    engine::SpritePtr sprite = engine::SpriteCache::Load("Image/role" + std::to_string(roleType));
    if (!sprite)
        engine::Log::Error(std::string_view("wrong role type: " + std::to_string(roleType)));
    return sprite;
}

engine::SpritePtr GameTools::GetRoleHeadImage(int roleType)
{
    engine::SpritePtr sprite = engine::SpriteCache::Load("Image/head" + std::to_string(roleType));
    if (!sprite)
        engine::Log::Error(std::string_view("no sprite: head" + std::to_string(roleType)));
    return sprite;
}

engine::SpritePtr GameTools::GetItemImage(const std::string& name)
{
    engine::SpritePtr sprite = engine::SpriteCache::Load("Image/" + name);
    if (!sprite)
        engine::Log::Error(std::string_view("wrong item iamge name: " + name));
    return sprite;
}

engine::SpritePtr GameTools::GetItemImage(int itemId)
{
    return GetItemImage(Item::GetIconName(itemId));
}

// --- Payments and ads

bool GameTools::IsDiamondEnough(int val)
{
    if (MainManager::Instance().IsDiamondEnough(val))
        return true;
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfoByLanguageKey("diamondNotEnough", TIP_TIME);
    return false;
}

bool GameTools::IsRewardedReady()
{
    if (AdManager::Instance().IsRewardedReady())
        return true;
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfoByLanguageKey("adNotReady", TIP_TIME);
    return false;
}

void GameTools::ShowReward(const std::string& adName, std::function<void()> successCallBack,
                           std::function<void()> failCallBack)
{
    if (IsRewardedReady())
        AdManager::Instance().ShowRewarded(adName, std::move(successCallBack), std::move(failCallBack));
}

std::string GameTools::GetFactorString(const BigNumber& factor)
{
    BigNumber shown = factor;
    shown.ChangeToShowStyle();
    if (shown.GetUnit() != 0 || !std::isfinite(shown.GetNum()))
        return factor.ToString();
    // Three decimals, as the tour's promised factor shows; the zeros after the last digit go (×1.05).
    std::string text = LanguageParam(shown.GetNum()).ToText("F3");
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string GameTools::GetCountString(std::int64_t count)
{
    return LanguageParam(count).ToText("N0");
}

std::string GameTools::GetDaysTimeString(double seconds)
{
    constexpr double DAY = 86400.0;
    if (!std::isfinite(seconds) || seconds < DAY)
        return CommonTools::GetTimeString(static_cast<float>(seconds));
    const double days = std::floor(seconds / DAY);
    const std::string rest = CommonTools::GetTimeString(static_cast<float>(seconds - days * DAY));
    if (days == 1.0)
        return Language::GetContent("ui_time_one_day", {rest});
    return Language::GetContent("ui_time_days", {GetCountString(static_cast<std::int64_t>(days)), rest});
}
