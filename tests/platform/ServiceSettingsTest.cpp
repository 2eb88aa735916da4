// The settings file of the outside services: written with the defaults on the first start, each bad
// value reported by file and setting while the others are kept, and the keys' forms.

#include "platform/ServiceSettings.h"

#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace
{

using platform::ServiceSettings;

class ServiceSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::path(TENFOLD_BINARY_DIR) / "test-tmp" /
                (std::string("Settings.") + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void Write(const std::string& text) { std::ofstream(m_dir / ServiceSettings::FILE_NAME) << text; }
    std::string Read() const
    {
        std::ifstream in(m_dir / ServiceSettings::FILE_NAME);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path m_dir;
};

TEST_F(ServiceSettingsTest, FirstStartWritesTheDefaultsWithoutKeys)
{
    // No file: the defaults are written, readable by the owner only, with both keys empty; the next
    // start reads the same values back.
    ServiceSettings first = ServiceSettings::LoadOrCreate(m_dir);
    const auto file = m_dir / ServiceSettings::FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_TRUE(first.adAppKey.empty());
    EXPECT_TRUE(first.attributionDevKey.empty());
    EXPECT_FALSE(first.simulateAds);
    EXPECT_EQ(first.store.prices.size(), 6u);
    EXPECT_EQ(first.store.prices.at("diamond4"), 11.99);

    engine::LogCapture log;
    ServiceSettings second = ServiceSettings::LoadOrCreate(m_dir);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
    EXPECT_EQ(second.store.prices, first.store.prices);
    EXPECT_EQ(second.ads.videoSeconds, first.ads.videoSeconds);
    EXPECT_EQ(second.store.currency, "USD");
}

TEST_F(ServiceSettingsTest, ValuesOfTheFileAreRead)
{
    // Every setting the file gives replaces its default.
    Write(
        R"({"ads": {"appKey": "0a1B2c3D", "simulate": true, "rewardedReady": false, "rewardedShowFails": true,
                      "videoSeconds": 2.5, "interstitialLoadFails": true, "bannerLoadFails": true},
              "attribution": {"devKey": "abcdefghijklmnopqrstuv", "debug": false},
              "store": {"ready": false, "purchaseFails": true, "currency": "CNY", "prices": {"diamond1": 6}}})");
    ServiceSettings s = ServiceSettings::LoadOrCreate(m_dir);
    EXPECT_EQ(s.adAppKey, "0a1B2c3D");
    EXPECT_TRUE(s.simulateAds);
    EXPECT_FALSE(s.ads.rewardedReady);
    EXPECT_TRUE(s.ads.rewardedShowFails);
    EXPECT_FLOAT_EQ(s.ads.videoSeconds, 2.5f);
    EXPECT_TRUE(s.ads.interstitialLoadFails);
    EXPECT_TRUE(s.ads.bannerLoadFails);
    EXPECT_EQ(s.attributionDevKey, "abcdefghijklmnopqrstuv");
    EXPECT_FALSE(s.attributionDebug);
    EXPECT_FALSE(s.store.ready);
    EXPECT_TRUE(s.store.purchaseFails);
    EXPECT_EQ(s.store.currency, "CNY");
    EXPECT_EQ(s.store.prices.at("diamond1"), 6.0);
    EXPECT_EQ(s.store.prices.at("diamond2"), 2.99);
}

TEST_F(ServiceSettingsTest, ABadValueIsReportedAndOnlyItKeepsItsDefault)
{
    // Each broken value gives one warning naming the file and the setting; every other value of the
    // file is still read.
    struct Case
    {
        const char* ads;
        const char* store;
        const char* setting;
    };
    const Case cases[] = {
        {R"("rewardedReady": "yes")", "{}", "ads.rewardedReady"},
        {R"("videoSeconds": -1)", "{}", "ads.videoSeconds"},
        {R"("videoSeconds": "5")", "{}", "ads.videoSeconds"},
        {"", R"({"currency": "dollars"})", "store.currency"},
        {"", R"({"prices": {"diamond3": 0}})", "store.prices.diamond3"},
        {"", R"({"prices": {"diamond9": 1.5}})", "store.prices.diamond9"},
        {"", R"({"prices": [1, 2]})", "store.prices"},
        // Regression: a number beyond a double stopped the parser with an uncaught exception (exit 134
        // at every start).
        {R"("videoSeconds": 1e309)", "{}", "ads.videoSeconds"},
        {R"("videoSeconds": -1e309)", "{}", "ads.videoSeconds"},
        {"", R"({"prices": {"diamond3": 1e999}})", "store.prices.diamond3"},
    };
    for (const Case& c : cases)
    {
        const std::string ads = std::string(R"({"simulate": true)") + (*c.ads ? ", " : "") + c.ads + "}";
        std::vector<std::string> problems;
        ServiceSettings s = ServiceSettings::FromText(
            "my/settings.json", R"({"ads": )" + ads + R"(, "store": )" + c.store + "}", &problems);
        ASSERT_EQ(problems.size(), 1u) << c.setting;
        EXPECT_NE(problems[0].find("my/settings.json: \"" + std::string(c.setting) + "\""), std::string::npos)
            << problems[0];
        EXPECT_TRUE(s.simulateAds) << c.setting;
        EXPECT_EQ(s.store.prices.size(), 6u) << c.setting;
        EXPECT_GT(s.ads.videoSeconds, 0.0f) << c.setting;
    }
}

TEST_F(ServiceSettingsTest, AFileThatIsNotJsonKeepsEveryDefaultAndStays)
{
    // A broken file is named in an error line without quoting it (it may hold the keys), the defaults
    // are used, and the file is left for the player to fix.
    const std::string broken = R"({"ads": {"appKey": "0a1B2c3D",)";
    Write(broken);
    engine::LogCapture log;
    ServiceSettings s = ServiceSettings::LoadOrCreate(m_dir);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "settings.json: not valid JSON"), 1);
    EXPECT_FALSE(log.Contains("0a1B2c3D"));
    EXPECT_TRUE(s.adAppKey.empty());
    EXPECT_EQ(Read(), broken);
}

TEST_F(ServiceSettingsTest, OnlyARegularFileOfBoundedSizeIsRead)
{
    // Regression: a pipe in the file's place hung the start (deaf to SIGTERM) and a link to /dev/zero ran
    // out of memory. Anything but a regular file of at most MAX_FILE_BYTES keeps every default with one
    // error line naming the file, and is left as it is; a symbolic link is not followed.
    const auto file = m_dir / ServiceSettings::FILE_NAME;
    const auto elsewhere = m_dir / "elsewhere.json";
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* line;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "is a symbolic link"},
        // Regression: the link was followed, its target read and narrowed to 600.
        {"a link to another settings file",
         [&]
         {
             std::ofstream(elsewhere) << R"({"ads": {"simulate": true}})";
             std::filesystem::permissions(elsewhere, std::filesystem::perms::others_read,
                                          std::filesystem::perm_options::add);
             std::filesystem::create_symlink(elsewhere, file);
         },
         "is a symbolic link"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "is not a regular file"},
        {"a huge file",
         [&] { Write(R"({"ads": {"simulate": true}})" + std::string(ServiceSettings::MAX_FILE_BYTES, ' ')); },
         "is larger than"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        c.make();
        engine::LogCapture log;
        ServiceSettings s = ServiceSettings::LoadOrCreate(m_dir);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.line), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "settings.json"), 1);
        EXPECT_FALSE(s.simulateAds);
        EXPECT_EQ(s.store.prices.size(), 6u);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    }
    EXPECT_NE(std::filesystem::status(elsewhere).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none)
        << "the link's target was changed";
    std::filesystem::remove_all(file);
    Write(R"({"ads": {"simulate": true}})" + std::string(ServiceSettings::MAX_FILE_BYTES - 40, ' '));
    EXPECT_TRUE(ServiceSettings::LoadOrCreate(m_dir).simulateAds); // just under the bound: read
}

TEST_F(ServiceSettingsTest, AFileReadableByOthersIsTightened)
{
    // The file holds the keys: one that a copy or an editor left readable by others is read, narrowed to
    // the owner alone and the change logged once.
    const auto file = m_dir / ServiceSettings::FILE_NAME;
    Write(R"({"ads": {"simulate": true}})");
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    engine::LogCapture log;
    EXPECT_TRUE(ServiceSettings::LoadOrCreate(m_dir).simulateAds);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "permissions are now 600"), 1);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ServiceSettings::LoadOrCreate(m_dir);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "permissions"), 1);
}

TEST_F(ServiceSettingsTest, KeyThatIsNotTextReadsAsNoneWithoutALine)
{
    // The key's form is the gate's check, which warns once; the reader adds nothing.
    std::vector<std::string> problems;
    ServiceSettings s =
        ServiceSettings::FromText("settings.json", R"({"ads": {"appKey": 12345678}})", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(s.adAppKey.empty());
}

TEST(ServiceKeysTest, FormsOfTheTwoKeys)
{
    // Ad key: exactly 8 hexadecimal characters. Developer key: exactly 22 letters and digits.
    for (const char* good : {"0123abcd", "ABCDEF09"})
        EXPECT_TRUE(ServiceSettings::IsValidAdAppKey(good)) << good;
    for (const char* bad : {"", "0123abc", "0123abcde", "0123abcg", "0123 abc"})
        EXPECT_FALSE(ServiceSettings::IsValidAdAppKey(bad)) << bad;
    EXPECT_TRUE(ServiceSettings::IsValidDeveloperKey("abcdefghijklmnopqrstu1"));
    for (const char* bad : {"", "abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu12", "abcdefghijklmnopqrstu-"})
        EXPECT_FALSE(ServiceSettings::IsValidDeveloperKey(bad)) << bad;
}

} // namespace
