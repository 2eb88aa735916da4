// 10 000 boxes of each size opened on the test tables with a fixed seed: the items each position of the
// drop lists gives follow the drop table's weights (a chi-square test at p = 0.001, not exact counts),
// the counts stay in the row's ranges, and the same seed gives the same boxes.

#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "features/boxes/BoxManager.h"
#include "luckdraw_data_generated.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace
{

using BoxType = BoxManager::BoxType;
// The large sample keeps the expected counts high enough for a chi-square test even in the drops
// rolled only by guaranteed boxes: with PledgeTimes 10, about 1000 of the 10 000 boxes use that
// list.
constexpr int BOXES = 10000;

// What one drop id gave over a run. The counts in itemCounts add up to rolls, which serves as the
// sample size; a drop listed at several positions, or in both lists, pools its rolls here.
struct Observed
{
    std::map<int, int> itemCounts; // item id -> times given
    int rolls = 0;
};

// Upper critical value of chi-square with df degrees of freedom at p = 0.001 (Wilson–Hilferty).
double ChiSquareCritical(int df)
{
    const double z = 3.090;
    // df must be at least 1, since it divides here. For df = 1, a is about 0.222 and the result
    // about 11.16, slightly above the exact 10.83.
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

class BoxFrequencyTest : public GameFixture
{
protected:
    // Opens BOXES boxes of the size and files each item under the drop that rolled it.
    std::map<int, Observed> OpenAll(BoxType type, std::vector<std::vector<int>>* log = nullptr)
    {
        const dataconfig::LUCKDRAW_DATA& row =
            GameDataManager::GetInstance().GetLuckDropData(static_cast<int>(type));
        std::map<int, Observed> byDrop;
        for (int i = 0; i < BOXES; ++i)
        {
            // Topping up the full price before each box means the diamond payment can't fall
            // short, whatever earlier boxes gave.
            MainManager::Instance().ChangeDiamond(row.CostDiamond());
            // Read before UseBox, which moves the counter: at 9 with PledgeTimes 10, 9 + 1 >= 10
            // marks this box as the guaranteed one.
            const bool pledge = BoxManager::Instance().GetBoxCount(type) + 1 >= row.PledgeTimes();
            const auto items = BoxManager::Instance().UseBox(type, false);
            EXPECT_TRUE(items);
            // EXPECT_TRUE doesn't stop the function, and the ASSERT macros need a void one, so a
            // refused box ends the run here with what was gathered so far.
            if (!items)
                return byDrop;
            const auto* drops = pledge ? row.PledgeDropID() : row.DropID();
            EXPECT_EQ(items->size(), drops->size());
            std::vector<int> line;
            for (std::size_t k = 0; k < items->size() && k < drops->size(); ++k)
            {
                const Item& item = (*items)[k];
                // Item k comes from the drop at position k, so the shared index is what ties a
                // result to its table rows.
                Observed& o = byDrop[drops->Get(static_cast<flatbuffers::uoffset_t>(k))];
                ++o.itemCounts[item.GetId()];
                ++o.rolls;
                line.push_back(item.GetId());
                line.push_back(item.GetCount());
                CheckCountInRange(drops->Get(static_cast<flatbuffers::uoffset_t>(k)), item);
            }
            if (log)
                log->push_back(line);
        }
        return byDrop;
    }

    static void CheckCountInRange(int dropId, const Item& item)
    {
        for (const dataconfig::DROP_DATA& r : GameDataManager::GetInstance().GetDropDataArray())
        {
            if (r.DropID() != dropId || r.ItemID() != item.GetId())
                continue;
            // The accepted span runs from the lower end of the small range to the upper end of the
            // big one, with either bound of a pair allowed to be the larger.
            const int low = std::min(r.SmallMin(), r.SmallMax());
            const int high = std::max(r.BigMin(), r.BigMax());
            EXPECT_GE(item.GetCount(), low) << "drop " << dropId << " item " << item.GetId();
            EXPECT_LE(item.GetCount(), high) << "drop " << dropId << " item " << item.GetId();
            return;
        }
        // Reached only when no row of the drop names the item.
        ADD_FAILURE() << "drop " << dropId << " gave item " << item.GetId() << ", which it has no row for";
    }

    static void CheckWeights(int dropId, const Observed& o)
    {
        std::map<int, double> weights;
        double total = 0.0;
        for (const dataconfig::DROP_DATA& r : GameDataManager::GetInstance().GetDropDataArray())
        {
            if (r.DropID() != dropId)
                continue;
            // Rows naming the same item are added together, because the observed counts can't tell
            // them apart.
            weights[r.ItemID()] += r.Weight();
            total += r.Weight();
        }
        ASSERT_GT(total, 0.0) << dropId;
        double chi = 0.0;
        int categories = 0;
        for (const auto& [item, weight] : weights)
        {
            const auto it = o.itemCounts.find(item);
            // An item that was never given still counts as a category with 0 seen, so its absence
            // raises chi.
            const double seen = it == o.itemCounts.end() ? 0.0 : it->second;
            // A zero weight would make the expected count zero and the division below invalid;
            // such an item must simply never appear.
            if (weight == 0.0)
            {
                EXPECT_EQ(seen, 0.0) << "drop " << dropId << " gave item " << item << " of weight 0";
                continue;
            }
            // Weight 30 of 100 over 10 000 rolls expects 3000; seeing 3060 adds 60 * 60 / 3000 =
            // 1.2 to chi.
            const double expected = o.rolls * weight / total;
            chi += (seen - expected) * (seen - expected) / expected;
            ++categories;
        }
        // With a single possible item there is nothing to compare, and zero degrees of freedom
        // would divide by zero.
        if (categories < 2)
            return;
        EXPECT_LT(chi, ChiSquareCritical(categories - 1))
            << "drop " << dropId << ": " << o.rolls << " rolls over " << categories << " items";
    }
};

TEST_F(BoxFrequencyTest, DropsFollowTheTableWeights)
{
    InitGameManagers();
    for (BoxType type : BoxManager::ALL_TYPES)
    {
        SCOPED_TRACE(static_cast<int>(type));
        const std::map<int, Observed> byDrop = OpenAll(type);
        ASSERT_FALSE(byDrop.empty());
        for (const auto& [dropId, observed] : byDrop)
            CheckWeights(dropId, observed);
    }
}

// The same seed opens the same boxes: one run of 200 small boxes, then the world reset and run again.
TEST_F(BoxFrequencyTest, SameSeedSameBoxes)
{
    std::vector<std::vector<std::vector<int>>> runs(2);
    for (auto& run : runs)
    {
        ResetWorld();
        LoadGameData();
        // A new generator for each run restarts the sequence; sharing one would let the second run
        // continue where the first stopped.
        engine::Runtime::SetRandom(std::make_shared<engine::SeededRandom>(77));
        InitGameManagers();
        for (int i = 0; i < 200; ++i)
        {
            MainManager::Instance().ChangeDiamond(BoxManager::GetDiamondPrice(BoxType::Small));
            const auto items = BoxManager::Instance().UseBox(BoxType::Small, false);
            ASSERT_TRUE(items);
            std::vector<int> line;
            for (const Item& item : *items)
            {
                line.push_back(item.GetId());
                line.push_back(item.GetCount());
            }
            run.push_back(line);
        }
    }
    // Compares ids and counts box by box, in order.
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
