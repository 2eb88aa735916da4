#pragma once
// Purchases and item grants asked for on the command line (--buy, --grant), made once a headless run
// has ended: the grants first, so granted gold can pay the purchases, then the purchases in order. Each
// is reported on stderr as done or refused. The specs are parsed when the command line is read, so a bad
// one stops the program before it starts.
//
//   --buy   unlock:N | level:N:1|10|100|milestone|max   (N a role type 1..10), comma-separated
//   --grant ITEM:COUNT                        (ITEM a positive item id), comma-separated

#include "economy/LevelUpType.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class ScriptedPurchases
{
public:
    struct Purchase
    {
        enum class Kind
        {
            Unlock,
            Level,
        };
        Kind kind = Kind::Unlock;
        std::int32_t roleType = 0;
        LevelUpType step = LevelUpType::One;
        std::string text; // as written, for the report
    };

    struct Grant
    {
        std::int32_t itemId = 0;
        std::int32_t count = 0;
    };

    // Appends the purchases of one --buy value; on a bad spec returns the one-line error and appends
    // nothing.
    static std::string ParsePurchases(const std::string& value, std::vector<Purchase>& out);
    static std::string ParseGrants(const std::string& value, std::vector<Grant>& out);

    // Needs the game managers initialised. Returns false (with a line on `report`) when they are not.
    static bool Apply(const std::vector<Grant>& grants, const std::vector<Purchase>& purchases,
                      std::ostream& report);
};
