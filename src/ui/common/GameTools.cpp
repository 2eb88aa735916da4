#include "ui/common/GameTools.h"

#include "core/BigNumber.h"
#include "data/Language.h"
#include "economy/Buff.h"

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
