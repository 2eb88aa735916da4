#pragma once
// Helpers the screens share.

#include <cstdint>
#include <optional>
#include <string>

class BigNumber;
class Buff;

class GameTools
{
public:
    // One-line description of a bonus: "buff" + type, filled with the target's name ("roleType" +
    // target) and the value. Speed and gold bonuses show the float value, cost bonuses the big number's
    // display text, prestige bonuses only the float value (which already includes the added 1). Any other
    // type gives the empty text.
    static std::string GetBuffString(std::int32_t bufftype, std::int32_t targetType, float val,
                                     const BigNumber& bigNumber);
    // The same for a buff, from its type, target, float and big number; the empty text without a buff.
    static std::string GetBuffString(const Buff* buff);
    static std::string GetBuffString(const std::optional<Buff>& buff);
};
