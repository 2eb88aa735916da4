// The history of the last prestiges: what a prestige records, the bound on its length, the run
// lengths, a restart reading it back, and a damaged line left out without losing the others.

#include "features/jitian/PrestigeHistory.h"

#include "core/DialogGate.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "features/invest/InvestManager.h"
#include "features/jitian/JitianManager.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr std::int64_t HOUR = 3600 * engine::TICKS_PER_SECOND;

class PrestigeHistoryTest : public GameFixture
{
};

TEST_F(PrestigeHistoryTest, KeepsTheLastTwentyNewestFirstWithTheirRunLengths)
{
    InitGameManagers();
    PrestigeHistory history;
    const std::int64_t start = 1000 * HOUR;
    history.Load(start);
    for (int i = 1; i <= 25; ++i)
        history.Add(start + i * 2 * HOUR, Big(i), Big(i), Big(i + 1));
    const auto& entries = history.GetEntries();
    ASSERT_EQ(entries.size(), PrestigeHistory::MAX_ENTRIES);
    EXPECT_EQ(entries.front().when, start + 50 * HOUR) << "the newest first";
    EXPECT_TRUE(SameValue(entries.front().renownGained, Big(25)));
    EXPECT_TRUE(SameValue(entries.back().renownGained, Big(6))) << "the five oldest went";
    EXPECT_EQ(entries.front().runSeconds, 2 * 3600);
    EXPECT_EQ(history.GetRunStart(), start + 50 * HOUR);

    // Read back from the save as a new start would.
    PrestigeHistory again;
    again.Load(0);
    ASSERT_EQ(again.GetEntries().size(), PrestigeHistory::MAX_ENTRIES);
    EXPECT_EQ(again.GetEntries().front().when, entries.front().when);
    EXPECT_TRUE(SameValue(again.GetEntries().back().multiplierAfter, Big(7)));
    EXPECT_EQ(again.GetRunStart(), history.GetRunStart());
}

TEST_F(PrestigeHistoryTest, ADamagedLineIsLeftOutAndTheOthersKept)
{
    PrestigeHistory::Entry good;
    good.when = 5 * HOUR;
    good.runSeconds = 60;
    good.renownGained = BigNumber(1.5, 3);
    good.multiplierBefore = Big(2);
    good.multiplierAfter = Big(3);
    const std::string line = PrestigeHistory::ToLine(good);
    const std::string bad[] = {"not a prestige", "5 60 1 0 2 0", line + " extra", "-1 60 1 0 2 0 3 0"};
    std::string saved = line + "\n";
    for (const std::string& b : bad)
        saved += b + "\n";
    saved += line + "\n";
    SaveDataTools::SetString(PrestigeHistory::SAVE_KEY, saved);
    InitGameManagers();
    PrestigeHistory history;
    history.Load(0);
    ASSERT_EQ(history.GetEntries().size(), 2u);
    EXPECT_TRUE(SameValue(history.GetEntries()[1].renownGained, BigNumber(1.5, 3)));
    EXPECT_EQ(history.GetEntries()[1].runSeconds, 60);
}

// A prestige through the prestige manager records the renown it added and the multiplier before and
// after, with the run counted from the first start.
TEST_F(PrestigeHistoryTest, APrestigeRecordsItself)
{
    SaveDataTools::SetBigNumber("save_key_total_gold", BigNumber(3.0, 10));
    InitGameManagers();
    JitianManager& jitian = JitianManager::Instance();
    ASSERT_TRUE(jitian.GetHistory().GetEntries().empty());
    const BigNumber before = jitian.GetCurBuff();
    DialogGate::SetJitianCompleteHandler([](const DialogGate::JitianComplete&) { return true; });
    Clock().Advance(5 * HOUR);
    ASSERT_TRUE(jitian.Jitian(false));
    const auto& entries = jitian.GetHistory().GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].runSeconds, 5 * 3600);
    EXPECT_TRUE(SameValue(entries[0].renownGained, jitian.GetCurSl()));
    EXPECT_TRUE(SameValue(entries[0].multiplierBefore, before));
    EXPECT_TRUE(SameValue(entries[0].multiplierAfter, jitian.GetCurBuff()));
    DialogGate::SetJitianCompleteHandler(nullptr);
}

} // namespace
