#pragma once
// The title ladder as the progress panel shows it: for each title from one on, the lifetime gold it
// needs to be passed and what gaining it pays (minutes of the income of that moment, and diamonds), as
// TitleManager applies them. Read from the title table; titles past the table's end are not there.

#include "core/BigNumber.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TitleLadder
{
public:
    struct Step
    {
        std::int32_t id = 0;
        BigNumber needGold;
        std::int32_t incomeMinutes = 0;
        std::int32_t diamonds = 0;
    };

    // Up to `count` titles from `firstId` on, in order.
    static std::vector<Step> From(std::int32_t firstId, std::size_t count);
};
