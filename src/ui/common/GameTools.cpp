#include "ui/common/GameTools.h"

#include "core/BigNumber.h"
#include "data/Language.h"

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
