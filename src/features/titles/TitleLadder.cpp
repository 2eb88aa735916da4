/*
 * Turns a run of consecutive title ids into display steps by looking up each row in the title
 * table.
 */
#include "features/titles/TitleLadder.h"

#include "data/GameDataManager.h"
#include "title_data_generated.h"

std::vector<TitleLadder::Step> TitleLadder::From(std::int32_t firstId, std::size_t count)
{
    std::vector<Step> steps;
    // The first missing id ends the list: with 8 and 9 present and 10 absent, From(8, 5) gives two
    // steps.
    for (std::int32_t id = firstId; steps.size() < count; ++id)
    {
        const dataconfig::TITLE_DATA* row = GameDataManager::GetInstance().GetTitleDataById(id);
        if (!row)
            break;
        Step step;
        step.id = id;
        // The same reading of the row as the title manager's threshold.
        step.needGold = BigNumber::GetBigNumber(static_cast<float>(row->Need()), row->ZeroNum());
        step.incomeMinutes = row->Award();
        step.diamonds = row->Diamond();
        steps.push_back(step);
    }
    return steps;
}
