// Both analytics back-ends through the local services of this build, read back from their JSON lines
// in the data directory: what Init reports, the event shapes each back-end produces, and that the
// keys of the settings never reach the log or an analytics file.

#include "app/GameComposition.h"
#include "core/SaveDataTools.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "platform/AttributionCallbackReceiver.h"
#include "platform/LocalAppEventService.h"
#include "platform/LocalAttributionService.h"
#include "platform/Services.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppAnalytics.h"
#include "services/AttributionAnalytics.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{

using nlohmann::json;

constexpr const char* DEV_KEY = "Zq8Xw2Lm5Np7Rt1Vy4Bc6D";
constexpr const char* AD_KEY = "9f3e7A1c";

class AnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        engine::StaticResets::ResetAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::path(TENFOLD_BINARY_DIR) / "test-tmp" /
                (std::string("Analytics.") + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Runtime::App().SetDataDirectory(m_dir);
        // The ad service's screens are layouts with localised captions.
        GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
    }
    void TearDown() override
    {
        engine::StaticResets::ResetAll();
        std::filesystem::remove_all(m_dir);
    }

    void UseKeys(const std::string& devKey, const std::string& adKey = "")
    {
        auto settings = platform::ServiceSettings::Defaults();
        settings.attributionDevKey = devKey;
        settings.adAppKey = adKey;
        platform::Services::SetSettings(settings);
    }
    std::string Text(const char* file) const
    {
        std::ifstream in(m_dir / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<json> Lines(const char* file) const
    {
        std::vector<json> lines;
        std::istringstream in(Text(file));
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }
    // The records without their time stamps.
    std::vector<json> Records(const char* file) const
    {
        std::vector<json> records;
        for (json line : Lines(file))
        {
            EXPECT_TRUE(line.contains("time")) << line.dump();
            line.erase("time");
            records.push_back(line);
        }
        return records;
    }

    std::filesystem::path m_dir;
};

const char* ATTRIBUTION = platform::LocalAttributionService::FILE_NAME;
const char* APP = platform::LocalAppEventService::FILE_NAME;

TEST_F(AnalyticsTest, InitTwiceStartsEachServiceOnce)
{
    // Two back-ends in list order, attribution first; each service starts once (one start and one
    // launch for attribution, one app-open for the app events).
    UseKeys(DEV_KEY);
    AnalyticsManager::Init();
    AnalyticsManager::Init();
    const auto& backends = AnalyticsManager::Instance().Backends();
    ASSERT_EQ(backends.size(), 2u);
    EXPECT_NE(dynamic_cast<const AttributionAnalytics*>(backends[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const AppAnalytics*>(backends[1].get()), nullptr);
    EXPECT_EQ(Records(ATTRIBUTION),
              (std::vector<json>{{{"type", "start"}, {"app", "tenfold"}, {"debug", true}},
                                 {{"type", "launch"}, {"app", "tenfold"}}}));
    EXPECT_EQ(Records(APP), (std::vector<json>{{{"event", "app_open"}}}));
    // The service's callback receiver is a persistent object that heard the service's answer.
    engine::GameObject* receiver =
        engine::GameObject::Find(platform::AttributionCallbackReceiver::CALLBACK_OBJECT_NAME);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(receiver->GetComponent<platform::AttributionCallbackReceiver>()->AnswersReceived(), 1);
}

TEST_F(AnalyticsTest, EventShapesOfBothBackends)
{
    // The new-title event with empty parameter texts reaches attribution with a map of one
    // empty-to-empty entry and the app events without parameters; a named parameter reaches the app
    // events as exactly that one parameter.
    UseKeys(DEV_KEY);
    AnalyticsManager::Init();
    AnalyticsManager::LogEvent("title_3", "", "");
    AnalyticsManager::LogEvent("level_done", "level", "7");
    const auto attribution = Records(ATTRIBUTION);
    ASSERT_EQ(attribution.size(), 4u);
    EXPECT_EQ(attribution[2], (json{{"type", "event"}, {"event", "title_3"}, {"values", {{"", ""}}}}));
    EXPECT_EQ(attribution[3],
              (json{{"type", "event"}, {"event", "level_done"}, {"values", {{"level", "7"}}}}));
    const auto app = Records(APP);
    ASSERT_EQ(app.size(), 3u);
    EXPECT_EQ(app[1], (json{{"event", "title_3"}}));
    EXPECT_EQ(app[2], (json{{"event", "level_done"}, {"params", {{"level", "7"}}}}));
}

TEST_F(AnalyticsTest, EventsBeforeInitReachNoBackend)
{
    // Nothing is written before Init.
    UseKeys(DEV_KEY);
    AnalyticsManager::LogEvent("title_1");
    EXPECT_FALSE(std::filesystem::exists(m_dir / ATTRIBUTION));
    EXPECT_FALSE(std::filesystem::exists(m_dir / APP));
}

TEST_F(AnalyticsTest, WithoutADeveloperKeyAttributionStaysOff)
{
    // A missing or malformed developer key leaves attribution off with one warning naming the setting;
    // the app events still run.
    for (const char* key : {"", "short", "Zq8Xw2Lm5Np7Rt1Vy4Bc6!"})
    {
        SetUp();
        UseKeys(key);
        engine::LogCapture log;
        AnalyticsManager::Init();
        AnalyticsManager::LogEvent("title_2");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"attribution.devKey\""), 1) << key;
        EXPECT_FALSE(std::filesystem::exists(m_dir / ATTRIBUTION)) << key;
        EXPECT_EQ(Records(APP).size(), 2u) << key;
    }
}

TEST_F(AnalyticsTest, KeysNeverReachTheLogOrTheAnalyticsFiles)
{
    // Both services start with their keys and report a whole rewarded video; neither key appears in a
    // log line or an analytics file.
    UseKeys(DEV_KEY, AD_KEY);
    engine::LogCapture log;
    AnalyticsManager::Init();
    AdManager::Instance().Init();
    AdManager::Instance().ShowRewarded("sign", nullptr, nullptr);
    for (int i = 0; i < 200; ++i)
        engine::Engine::Frame(1.0f / 30.0f);
    AnalyticsManager::LogEvent("title_4");
    EXPECT_GE(Records(APP).size(), 4u); // app_open, begin x2, complete x2, title
    for (const auto& line : log.Lines())
    {
        EXPECT_EQ(line.text.find(DEV_KEY), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(AD_KEY), std::string::npos) << line.text;
    }
    for (const char* file : {ATTRIBUTION, APP})
    {
        const std::string text = Text(file);
        EXPECT_FALSE(text.empty()) << file;
        EXPECT_EQ(text.find(DEV_KEY), std::string::npos) << file;
        EXPECT_EQ(text.find(AD_KEY), std::string::npos) << file;
    }
}

} // namespace
