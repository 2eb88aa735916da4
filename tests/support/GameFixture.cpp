#include "support/GameFixture.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "engine/AssetReader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "rules/RulesComposition.h"

#include <cstdio>
#include <map>
#include <string>

namespace
{

std::filesystem::path MakeTempDir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "game";
    for (char& c : name)
        if (c == '/')
            c = '_';
    return std::filesystem::path(TENFOLD_BINARY_DIR) / "test-tmp" / name;
}

// The fixture tables are found first; layouts, sprites and texts come from where the game finds them.
std::shared_ptr<engine::AssetReader> FixtureTableAssets()
{
    return std::make_shared<engine::AssetReader>(
        std::make_shared<engine::DiskAssetSource>(std::vector<std::filesystem::path>{
            TENFOLD_BINARY_DIR "/test-assets", TENFOLD_BINARY_DIR "/assets", TENFOLD_SOURCE_DIR "/assets"}));
}

std::map<std::string, std::string> ReadAll(const std::vector<SavedField>& fields)
{
    std::map<std::string, std::string> values;
    for (const SavedField& field : fields)
        values[field.name] = field.read();
    return values;
}

} // namespace

std::string Exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Exact(const BigNumber& value)
{
    BigNumber shown = value;
    shown.ChangeToShowStyle();
    return Exact(shown.GetNum()) + " x 1000^" + std::to_string(shown.GetUnit());
}

void GameFixture::SetUp()
{
    engine::Log::SetConsole(false);
    ResetWorld();
    LoadGameData();
}

void GameFixture::TearDown()
{
    engine::StaticResets::ResetAll();
    if (!m_tempDir.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

void GameFixture::ResetWorld()
{
    m_clock = engine::StaticResets::ResetAll();
    if (!m_shippedTables)
        engine::Runtime::SetAssets(FixtureTableAssets());
    InstallComposition();
}

void GameFixture::InstallComposition()
{
    RulesComposition::Install();
}

void GameFixture::LoadGameData()
{
    GameDataManager& data = GameDataManager::GetInstance();
    RulesComposition::LoadTables();
    // Reads finish on worker threads; each pump runs the completions that arrived.
    for (int round = 0; round < 1000 && !data.IsInitComplete(); ++round)
    {
        engine::Runtime::Assets().WaitIdle();
        engine::Runtime::Assets().PumpCompletions();
    }
    ASSERT_TRUE(data.IsInitComplete()) << "the built tables under GameData/ did not load ("
                                       << (m_shippedTables ? "assets" : "test-assets") << ")";
    // Delivers the posted GE_DATA_INIT_COMPLETE, so it does not land in a test's first frame.
    EventManager::GetInstance().UpdateByTime(0.0f);
}

void GameFixture::InitGameManagers()
{
    // The boot controller has the event bus ticking before the tables load; the fixture loads them
    // without it, so the bus joins here, first, as in the program.
    UpdatorManager::GetInstance().Init();
    RulesComposition::InitGameManagers();
}

void GameFixture::Tick(float dt)
{
    m_clock->AdvanceSeconds(dt);
    UpdatorManager::GetInstance().Tick(dt);
}

void GameFixture::Frames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        Tick(dt);
}

void GameFixture::RunSeconds(double seconds, float dt)
{
    double left = seconds;
    while (left > 1e-9)
    {
        const float step = left < dt ? static_cast<float>(left) : dt;
        Tick(step);
        left -= step;
    }
}

void GameFixture::EngineFrame(float dt)
{
    m_clock->AdvanceSeconds(dt);
    engine::Engine::Frame(dt);
}

void GameFixture::UseSqliteStore()
{
    m_tempDir = MakeTempDir();
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
    std::filesystem::create_directories(m_tempDir);
    auto store = engine::SqlitePrefsStore::Open(m_tempDir / "tenfold.db");
    ASSERT_TRUE(store) << "cannot open a save database in " << m_tempDir;
    engine::Runtime::SetPrefs(std::move(store));
    m_sqlite = true;
}

void GameFixture::RestartProcess(engine::Ticks now)
{
    ASSERT_TRUE(m_sqlite) << "RestartProcess needs UseSqliteStore first";
    // The machine stays in its time zone.
    const engine::Ticks utcOffset = m_clock->NowTicks() - m_clock->NowUtcTicks();
    ResetWorld(); // drops the old store without a flush: unflushed writes are lost, as in a kill
    auto store = engine::SqlitePrefsStore::Open(m_tempDir / "tenfold.db");
    ASSERT_TRUE(store);
    engine::Runtime::SetPrefs(std::move(store));
    m_clock->SetUtcOffset(utcOffset);
    m_clock->Set(now);
    LoadGameData();
    InitGameManagers();
}

void GameFixture::ExpectSavedFieldsSurviveRestart(const std::vector<SavedField>& fields,
                                                  const std::function<void()>& play)
{
    UseSqliteStore();
    InitGameManagers();
    const auto fresh = ReadAll(fields);
    play();
    if (HasFatalFailure())
        return; // the play stopped short: what it left proves nothing about the save
    SaveDataTools::Save();
    const auto played = ReadAll(fields);
    for (const SavedField& field : fields)
        EXPECT_NE(played.at(field.name), fresh.at(field.name))
            << field.name << " is still at its fresh-game value: play it, or its loss goes unseen";

    RestartProcess(engine::Runtime::Clock().NowTicks());
    const auto restored = ReadAll(fields);
    for (const SavedField& field : fields)
        EXPECT_EQ(restored.at(field.name), played.at(field.name))
            << field.name << " did not survive a restart";
}
