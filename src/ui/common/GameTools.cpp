#include "ui/common/GameTools.h"

#include "core/BigNumber.h"
#include "data/Language.h"
#include "data/LanguageParam.h"
#include "economy/Buff.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "engine/SpriteCache.h"
#include "features/items/Item.h"
#include "services/AdManager.h"
#include "ui/common/TipInfoView.h"

std::string GameTools::GetBuffString(std::int32_t bufftype, std::int32_t targetType, float val,
                                     const BigNumber& bigNumber)
{
    // The target's name is looked up for every type, as the texts of all four need it or may.
    const std::string targetName = Language::GetContent("roleType" + std::to_string(targetType));
    const std::string key = "buff" + std::to_string(bufftype);
    switch (bufftype)
    {
    case 1: // SpeedAdd
    case 2: // GoldAdd: the float value, not the big number
        return Language::GetContent(key, {targetName, val});
    case 3: // CostReduce
        return Language::GetContent(key, {targetName, bigNumber});
    case 4: // JitianAdd
        return Language::GetContent(key, {val});
    default:
        return std::string();
    }
}

std::string GameTools::GetBuffString(const Buff* buff)
{
    if (!buff)
        return std::string();
    // Speed and prestige buffs carry no big number; their texts do not show one.
    const BigNumber big = buff->GetBigNumber().value_or(BigNumber());
    return GetBuffString(static_cast<std::int32_t>(buff->GetBuffType()),
                         static_cast<std::int32_t>(buff->GetTarget()), buff->GetFloat(), big);
}

std::string GameTools::GetBuffString(const std::optional<Buff>& buff)
{
    return GetBuffString(buff ? &*buff : nullptr);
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

std::string GameTools::GetCountString(std::int64_t count)
{
    return LanguageParam(count).ToText("N0");
}
