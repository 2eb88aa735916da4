#include "core/SaveDataTools.h"

#include "CoreTest.h"
#include "SaveTestRecord_generated.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/UpdatorManager.h"
#include "engine/Log.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A store whose flushes can be made to fail, as a full disk would.
class FlakyStore : public engine::MemoryPrefsStore
{
public:
    bool Flush() override
    {
        ++attempts;
        return failing ? false : engine::MemoryPrefsStore::Flush();
    }
    bool failing = false;
    int attempts = 0;
};

// Counts the save announcements and runs an optional action on GE_SAVE_BEGIN.
class SaveListener : public IEventReceiver
{
public:
    void OnEvent(GameEvent& e) override
    {
        if (e.GetEventType() == GE_SAVE_BEGIN)
        {
            ++begins;
            if (onBegin)
                onBegin();
        }
        else if (e.GetEventType() == GE_SAVE_DONE)
            ++dones;
    }
    int begins = 0;
    int dones = 0;
    std::function<void()> onBegin;
};

class SaveDataToolsTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        m_store = std::make_shared<FlakyStore>();
        engine::Runtime::SetPrefs(m_store);
        EventManager::GetInstance().RegisterEventReceiver(&m_listener, GE_SAVE_BEGIN);
        EventManager::GetInstance().RegisterEventReceiver(&m_listener, GE_SAVE_DONE);
        UpdatorManager::GetInstance().Init();
    }
    void Frame() { UpdatorManager::GetInstance().Tick(1.0f / 30.0f); }

    std::shared_ptr<FlakyStore> m_store;
    SaveListener m_listener;
};

coretest::SaveTestRecordT SampleRecord()
{
    coretest::SaveTestRecordT record;
    record.version = 3;
    record.flags = {4, 0, -7};
    for (int id : {2, 9})
    {
        auto entry = std::make_unique<coretest::SavedEntryT>();
        entry->id = id;
        entry->name = "entry" + std::to_string(id);
        entry->amount = std::make_unique<coretest::SavedAmountT>();
        entry->amount->num = 1.25 * id;
        entry->amount->unit = id + 1;
        record.entries.push_back(std::move(entry));
    }
    return record;
}

} // namespace

// Two writes in one frame: exactly one flush after that frame, announced once before and once after.
TEST_F(SaveDataToolsTest, WritesOfOneFrameMakeOneFlush)
{
    SaveDataTools::SetInt("role_3", 12);
    SaveDataTools::SetBigNumber("save_key_gold", BigNumber(5, 2));
    Frame();
    EXPECT_EQ(m_store->FlushCount(), 1);
    EXPECT_EQ(m_listener.begins, 1);
    EXPECT_EQ(m_listener.dones, 1);
    EXPECT_FALSE(SaveDataTools::NeedSave());

    // A frame without writes flushes nothing.
    Frame();
    EXPECT_EQ(m_store->FlushCount(), 1);
}

// Writes made by GE_SAVE_BEGIN listeners go into that flush and do not cause another one next frame.
TEST_F(SaveDataToolsTest, WritesDuringSaveBeginDoNotCauseASecondFlush)
{
    m_listener.onBegin = [] { SaveDataTools::SetFloat("save_key_double_gold_time", 30.0f); };
    SaveDataTools::Save();
    EXPECT_EQ(m_store->FlushCount(), 1);
    EXPECT_FALSE(SaveDataTools::NeedSave());
    EXPECT_FLOAT_EQ(SaveDataTools::GetFloat("save_key_double_gold_time", 0.0f), 30.0f);
    Frame();
    EXPECT_EQ(m_store->FlushCount(), 1);
}

// Flushes asked for inside a held step (nested too) and the frame's own check wait for the outermost hold
// to end, which flushes once; a hold in which nothing was written or asked for flushes nothing.
TEST_F(SaveDataToolsTest, HeldStepFlushesOnceAtItsEnd)
{
    {
        SaveDataTools::OneFlush outer;
        SaveDataTools::SetInt("role_3", 12);
        SaveDataTools::Save();
        {
            SaveDataTools::OneFlush inner;
            SaveDataTools::SetInt("role_4", 1);
            SaveDataTools::Save();
        }
        Frame();
        EXPECT_EQ(m_store->FlushCount(), 0);
    }
    EXPECT_EQ(m_store->FlushCount(), 1);
    EXPECT_EQ(m_listener.dones, 1);
    EXPECT_FALSE(SaveDataTools::NeedSave());

    {
        SaveDataTools::OneFlush idle;
    }
    EXPECT_EQ(m_store->FlushCount(), 1);
}

// A fast run's spacing: flushes asked for (a frame's writes, an explicit Save) within the spacing of the
// game clock wait with their changes pending, and the first frame past it writes them all in one flush,
// announced once. Setting the spacing back to 0 lets the next Save flush at once, with the values of
// GE_SAVE_BEGIN's listeners, so the run ends with its whole save.
TEST_F(SaveDataToolsTest, SpacedFlushesWaitForTheGameClockAndTheLastSaveIsWhole)
{
    SaveDataTools::SetFlushSpacing(300.0);
    SaveDataTools::SetInt("role_3", 12);
    Frame();
    m_clock->AdvanceSeconds(200.0);
    SaveDataTools::SetInt("role_4", 5);
    SaveDataTools::Save();
    Frame();
    EXPECT_EQ(m_store->FlushCount(), 0);
    EXPECT_EQ(m_listener.begins, 0);
    EXPECT_TRUE(SaveDataTools::NeedSave());

    m_clock->AdvanceSeconds(100.0);
    Frame();
    EXPECT_EQ(m_store->FlushCount(), 1);
    EXPECT_EQ(m_listener.begins, 1);
    EXPECT_EQ(SaveDataTools::FlushCount(), 1);
    EXPECT_FALSE(SaveDataTools::NeedSave());

    int written = 0;
    m_listener.onBegin = [&written] { SaveDataTools::SetInt("save_key_gold", ++written); };
    m_clock->AdvanceSeconds(10.0);
    SaveDataTools::SetInt("role_3", 13);
    Frame();
    EXPECT_EQ(m_store->FlushCount(), 1);
    SaveDataTools::SetFlushSpacing(0.0);
    SaveDataTools::Save();
    EXPECT_EQ(m_store->FlushCount(), 2);
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(SaveDataTools::NeedSave());
}

// A flush the store refuses is not reported as done: the store stays dirty, GE_SAVE_DONE is not sent,
// and the flush is tried again after a short wait instead of every frame.
TEST_F(SaveDataToolsTest, RefusedFlushStaysPendingAndIsRetried)
{
    engine::LogCapture log;
    m_store->failing = true;
    SaveDataTools::SetString("masterName", "Mia");
    Frame();
    EXPECT_EQ(m_store->attempts, 1);
    EXPECT_TRUE(SaveDataTools::NeedSave());
    EXPECT_EQ(m_listener.dones, 0);
    EXPECT_TRUE(log.Contains("flush failed"));

    for (int i = 0; i < SaveDataTools::FAILED_FLUSH_RETRY_FRAMES; ++i)
        Frame();
    EXPECT_EQ(m_store->attempts, 1);

    m_store->failing = false;
    Frame();
    EXPECT_EQ(m_store->attempts, 2);
    EXPECT_EQ(m_listener.dones, 1);
    EXPECT_FALSE(SaveDataTools::NeedSave());
}

// Reading never marks the store dirty; absent keys and keys of another kind give the caller's default.
TEST_F(SaveDataToolsTest, GettersFallBackToDefaults)
{
    SaveDataTools::SetInt("title", 4);
    SaveDataTools::Save();
    EXPECT_EQ(SaveDataTools::GetInt("title", 1), 4);
    EXPECT_EQ(SaveDataTools::GetString("title", "none"), "none");
    EXPECT_EQ(SaveDataTools::GetLong("save_key_reward_time", -5), -5);
    EXPECT_TRUE(SaveDataTools::GetBool("hasSigned", true));
    EXPECT_EQ(SaveDataTools::GetDateTime("save_key_last_date", 77), 77);
    EXPECT_FALSE(SaveDataTools::NeedSave());
}

// A big number whose "Unit" companion is missing takes the default unit with the stored mantissa; the
// fields come back as written, not normalised.
TEST_F(SaveDataToolsTest, GetBigNumberFallsBackPerKey)
{
    SaveDataTools::SetDouble("save_key_total_gold", 2500.0);
    BigNumber n = SaveDataTools::GetBigNumber("save_key_total_gold", 0, 3);
    EXPECT_DOUBLE_EQ(n.GetNum(), 2500.0);
    EXPECT_EQ(n.GetUnit(), 3);

    SaveDataTools::SetBigNumber("save_key_gold", BigNumber(4000, 1));
    n = SaveDataTools::GetBigNumber("save_key_gold", 0, 0);
    EXPECT_DOUBLE_EQ(n.GetNum(), 4000.0);
    EXPECT_EQ(n.GetUnit(), 1);
}

// Regression: a gold of 9e999 in the save was kept as Infinity and then blocked every purchase, and a
// unit of 2147483647 reached the arithmetic. Values read back from the file that are not finite or out of
// range read as the caller's default, and the key is logged once per run however often it is read.
TEST_F(SaveDataToolsTest, LoadedValuesOutsideTheirRangeReadAsTheDefault)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        double num;
        std::int32_t unit;
        bool nonNegative;
        bool kept;
    };
    const Case cases[] = {
        {"infinite mantissa", inf, 0, false, false},
        {"negative infinity", -inf, 3, false, false},
        {"NaN mantissa", nan, 0, false, false},
        {"unit at the int limit", 1.0, 2147483647, false, false},
        {"unit at the negative int limit", 1.0, -2147483647 - 1, false, false},
        {"unit just beyond the bound", 1.0, SaveDataTools::MAX_SAVED_UNIT + 1, false, false},
        {"unit at the bound", 1.0, SaveDataTools::MAX_SAVED_UNIT, false, true},
        {"negative where none may be", -5.0, 0, true, false},
        {"negative where allowed", -5.0, 0, false, true},
        {"ordinary", 12.5, 4, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SaveDataTools::ResetForTests();
        m_store->Set("save_key_gold", c.num);
        m_store->Set("save_key_goldUnit", c.unit);
        engine::LogCapture log;
        const BigNumber n = SaveDataTools::GetBigNumber("save_key_gold", 7.0, 1, c.nonNegative);
        SaveDataTools::GetBigNumber("save_key_gold", 7.0, 1, c.nonNegative);
        if (c.kept)
        {
            EXPECT_EQ(n.GetUnit(), c.unit);
            EXPECT_DOUBLE_EQ(n.GetNum(), c.num);
            EXPECT_EQ(log.Count("save_key_gold"), 0);
        }
        else
        {
            EXPECT_DOUBLE_EQ(n.GetNum(), 7.0);
            EXPECT_EQ(n.GetUnit(), 1);
            EXPECT_EQ(log.Count("save key \"save_key_gold\""), 1);
        }
    }
}

// Plain values are checked the same way: a float or double that is not finite, an int or a long outside
// the owner's range, and ticks outside the date-time range give the default.
TEST_F(SaveDataToolsTest, LoadedScalarsOutsideTheirRangeReadAsTheDefault)
{
    m_store->Set("f_inf", std::numeric_limits<float>::infinity());
    m_store->Set("f_nan", std::numeric_limits<float>::quiet_NaN());
    m_store->Set("d_inf", -std::numeric_limits<double>::infinity());
    m_store->Set("i_neg", std::int32_t{-4});
    m_store->Set("l_big", std::int64_t{9000000000000000000});
    m_store->Set("f_neg", -2.0f);
    EXPECT_EQ(SaveDataTools::GetFloat("f_inf", 1.5f), 1.5f);
    EXPECT_EQ(SaveDataTools::GetFloat("f_nan", 1.5f, 0.0f, 10.0f), 1.5f);
    EXPECT_EQ(SaveDataTools::GetFloat("f_neg", 1.5f, 0.0f, 10.0f), 1.5f);
    EXPECT_EQ(SaveDataTools::GetFloat("f_neg", 1.5f), -2.0f); // no range asked: any finite value
    EXPECT_EQ(SaveDataTools::GetDouble("d_inf", 3.0), 3.0);
    EXPECT_EQ(SaveDataTools::GetInt("i_neg", 0, 0, 100), 0);
    EXPECT_EQ(SaveDataTools::GetInt("i_neg", 0), -4);
    EXPECT_EQ(SaveDataTools::GetLong("l_big", 5, 0, 1000), 5);
    EXPECT_EQ(SaveDataTools::GetDateTime("l_big", 8), 8); // beyond year 9999
    m_store->Set("l_big", std::int64_t{638000000000000000});
    EXPECT_EQ(SaveDataTools::GetDateTime("l_big", 8), 638000000000000000);
}

// Regression: a value stored with the wrong kind (diamonds as a double) read as the default with no log
// line. Every getter refuses it with one warning naming the key and both kinds, however often it reads.
TEST_F(SaveDataToolsTest, ValuesOfAnotherKindReadAsTheDefaultWithOneWarning)
{
    struct Case
    {
        engine::PrefsValue stored;
        std::function<bool()> readsDefault;
        const char* says;
    };
    const Case cases[] = {
        {5000.0, [] { return SaveDataTools::GetInt("k", 3, 0, 10000) == 3; },
         "is a double, not a 32-bit integer"},
        {5000.0, [] { return SaveDataTools::GetInt("k", 3) == 3; }, "is a double, not a 32-bit integer"},
        {std::int32_t{1}, [] { return !SaveDataTools::GetBool("k", false); },
         "is a 32-bit integer, not a bool"},
        {std::int32_t{1}, [] { return SaveDataTools::GetLong("k", 9) == 9; }, "not a 64-bit integer"},
        {std::int32_t{1}, [] { return SaveDataTools::GetDateTime("k", 9) == 9; }, "not a 64-bit integer"},
        {std::int64_t{1}, [] { return SaveDataTools::GetFloat("k", 2.5f) == 2.5f; }, "not a float"},
        {1.0f, [] { return SaveDataTools::GetDouble("k", 2.5) == 2.5; }, "is a float, not a double"},
        {true, [] { return SaveDataTools::GetString("k", "x") == "x"; }, "is a bool, not a text"},
        {std::string("x"), [] { return SaveDataTools::GetBytes("k").empty(); }, "is a text, not bytes"},
        {std::string("lots"), [] { return SaveDataTools::GetBigNumber("k", 7.0, 1).GetNum() == 7.0; },
         "is a text, not a double"},
    };
    for (const Case& c : cases)
    {
        SaveDataTools::ResetForTests();
        m_store->Set("k", c.stored);
        engine::LogCapture log;
        EXPECT_TRUE(c.readsDefault()) << c.says;
        EXPECT_TRUE(c.readsDefault()) << c.says;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "save key \"k\": stored value"), 1) << c.says;
        EXPECT_TRUE(log.Contains(c.says)) << c.says;
    }
}

// A setter refuses a value that is not finite: the stored value stays, and the refusal is logged.
TEST_F(SaveDataToolsTest, NonFiniteValuesAreNeverWritten)
{
    SaveDataTools::SetBigNumber("save_key_gold", BigNumber(4.0, 2));
    SaveDataTools::Save();
    engine::LogCapture log;
    SaveDataTools::SetBigNumber("save_key_gold", BigNumber(std::numeric_limits<double>::infinity(), 0));
    SaveDataTools::SetDouble("save_key_gold", std::numeric_limits<double>::quiet_NaN());
    SaveDataTools::SetFloat("save_key_double_gold_time", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count("not finite"), 3);
    EXPECT_DOUBLE_EQ(m_store->GetDouble("save_key_gold").value_or(0.0), 4.0);
    EXPECT_EQ(m_store->GetInt("save_key_goldUnit").value_or(0), 2);
    EXPECT_FALSE(m_store->HasKey("save_key_double_gold_time"));
    EXPECT_FALSE(SaveDataTools::NeedSave());
}

// A record written with SetObject reads back with every field, nested lists and strings included.
TEST_F(SaveDataToolsTest, RecordRoundTripKeepsEveryField)
{
    SaveDataTools::SetObject("buff_data", SampleRecord());
    EXPECT_TRUE(SaveDataTools::NeedSave());

    auto read = SaveDataTools::GetObject<coretest::SaveTestRecordT>("buff_data");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->version, 3);
    EXPECT_EQ(read->flags, (std::vector<int32_t>{4, 0, -7}));
    ASSERT_EQ(read->entries.size(), 2u);
    EXPECT_EQ(read->entries[1]->id, 9);
    EXPECT_EQ(read->entries[1]->name, "entry9");
    ASSERT_NE(read->entries[1]->amount, nullptr);
    EXPECT_DOUBLE_EQ(read->entries[1]->amount->num, 11.25);
    EXPECT_EQ(read->entries[1]->amount->unit, 10);
}

// An absent key, an empty byte array and a key of another kind all read as no record.
TEST_F(SaveDataToolsTest, MissingRecordReadsAsNothing)
{
    SaveDataTools::SetBytes("invest_data", {});
    SaveDataTools::SetInt("save_key_items", 5);
    EXPECT_FALSE(SaveDataTools::GetObject<coretest::SaveTestRecordT>("buff_data").has_value());
    EXPECT_FALSE(SaveDataTools::GetObject<coretest::SaveTestRecordT>("invest_data").has_value());
    EXPECT_FALSE(SaveDataTools::GetObject<coretest::SaveTestRecordT>("save_key_items").has_value());
}

// Bytes that do not verify (damaged or cut short) read as nothing with a warning naming the key, and no
// other saved value is touched.
TEST_F(SaveDataToolsTest, DamagedRecordReadsAsNothingWithAWarning)
{
    SaveDataTools::SetObject("save_key_items", SampleRecord());
    std::vector<std::uint8_t> bytes = SaveDataTools::GetBytes("save_key_items");
    ASSERT_GT(bytes.size(), 8u);
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    std::vector<std::uint8_t> garbage(bytes.size(), 0xff);
    SaveDataTools::SetInt("title", 6);

    for (const auto& damaged : {cut, garbage})
    {
        engine::LogCapture log;
        SaveDataTools::SetBytes("save_key_items", damaged);
        EXPECT_FALSE(SaveDataTools::GetObject<coretest::SaveTestRecordT>("save_key_items").has_value());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "save_key_items"), 1);
    }
    EXPECT_EQ(SaveDataTools::GetInt("title", 0), 6);
}
