// The role panels and the role room end to end: the real program, headless, on the test tables and a
// fresh data directory, played by the scripts in scripts/role_*.txt and scripts/room_cards.txt. Each run
// leaves its screenshots in its data directory (${SHOTS} in the scripts), so these need the window
// backend.

#include "e2e/E2eTest.h"

#include <regex>

using namespace e2e;

#ifdef TENFOLD_HAS_WINDOW
namespace
{
class RoleScreens : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    ProgramRun RunOn(const std::filesystem::path& dir, const std::string& lang,
                     const std::vector<std::string>& more) const
    {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.string(), "--lang",
                                         lang,         "--seed",     "3"};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }

    // Plays scripts/<name> with its screenshots going to the data directory.
    void RunScript(const std::filesystem::path& dir, const std::string& name, const std::string& start,
                   const std::map<std::string, std::string>& fill = {}, const std::string& lang = "en") const
    {
        auto all = fill;
        all["${SHOTS}"] = dir.string();
        const auto script = CopyScript(name, dir / name, all);
        RunOn(dir, lang, {"--start-time", start, "--script", script.string()});
    }

    static std::filesystem::path FreshMadeDir(const std::string& name)
    {
        const auto dir = FreshDir(name);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

class RoomCards : public RoleScreens,
                  public ::testing::WithParamInterface<std::pair<std::string, std::string>>
{
};

std::string LanguageName(const ::testing::TestParamInfo<std::pair<std::string, std::string>>& info)
{
    std::string name = info.param.first;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}
} // namespace

// Role 1 earning and role 2 locked behind its cover; the selector's four steps with the prices and
// the Max count; hiring role 2 once the gold suffices, with its countdown; a level-up; the talk bubble;
// the room's arrows skipping locked roles.
TEST_F(RoleScreens, FreshStart)
{
    const auto dir = FreshMadeDir("role_fresh_start");
    RunScript(dir, "role_fresh_unlock.txt", "2026-03-01T09:00:00");
}

// A first run hires roles 2 to 5 with granted gold (400000 minutes of role 1's 10 gold a second, 240M
// against their 200.4M, so each is reported bought); the second, a few seconds later so no offline panel
// opens, offers role 7 by video, lets the development video play out and sees role 7 join and the offer move
// to role 9.
TEST_F(RoleScreens, UnlockByVideo)
{
    const auto dir = FreshMadeDir("role_unlock_by_video");
    const ProgramRun first = RunOn(dir, "en",
                                   {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "1", "--grant",
                                    "99998:400000", "--buy", "unlock:2,unlock:3,unlock:4,unlock:5"});
    for (int role = 2; role <= 5; ++role)
        ASSERT_NE(first.err.find("bought unlock:" + std::to_string(role) + " (level 0 -> 1)\n"),
                  std::string::npos)
            << first.err;
    RunScript(dir, "role_ad_unlock.txt", "2026-03-01T09:00:05");
}

// A save with role 1 far above its top level and role 2 at 9000 (as a tables' change or an edited save
// could leave it): the start takes role 1 to its top, says so once in the log with the key, and the
// role panel shows the top level as scripts/role_top_level.txt checks. The printed state agrees.
TEST_F(RoleScreens, TopLevelFromASaveAboveIt)
{
    const auto dir = FreshMadeDir("role_top_level");
    RunOn(dir, "en", {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0"});
    WriteSave(dir, {{"role_1", 1, 99999}, {"role_2", 1, 9000}});
    const ProgramRun probe =
        RunOn(dir, "en", {"--start-time", "2026-03-01T09:00:01", "--run-seconds", "0", "--print-state"});
    std::smatch top;
    ASSERT_TRUE(std::regex_search(probe.err, top,
                                  std::regex(R"(save key "role_1": stored level 99999 is above role 1's top )"
                                             R"(level (\d+); using \d+)")))
        << probe.Output();
    EXPECT_EQ(CountMatches(probe.err, "stored level [0-9]+ is above"), 1) << probe.Output();
    EXPECT_EQ(State(probe).at("roles").at(0).at("level"), std::stoi(top[1]));
    RunScript(dir, "role_top_level.txt", "2026-03-01T09:00:02", {{"${TOP}", top[1]}});
    EXPECT_TRUE(std::filesystem::exists(dir / "role_top_level.png")) << "the script wrote no screenshot";
}

// The role room in one language: a first run grants card copies of role 1 (16, 24 and 66 of its first
// three cards); the second, a few seconds later, plays scripts/room_cards.txt: the stars of each card
// by tier, the progress counts, the top-star text (the language table's "levelMax"), the first card's
// title without the role's name, the quality frames and the arrows staying on the only unlocked role.
// The room screenshot stays in the data directory.
TEST_P(RoomCards, StarsAndCounts)
{
    const auto& [lang, maxStars] = GetParam();
    const auto dir = FreshMadeDir("room_" + lang);
    const ProgramRun first = RunOn(
        dir, lang,
        {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "1", "--grant", "1011:16,1012:24,1013:66"});
    ASSERT_NE(first.err.find("granted 1011:16\ngranted 1012:24\ngranted 1013:66\n"), std::string::npos)
        << first.err;
    const std::string card1 = lang == "en" ? "First Busk" : "初次街演"; // the same in both Chinese scripts
    RunScript(dir, "room_cards.txt", "2026-03-01T09:00:05", {{"${MAX_STARS}", maxStars}, {"${CARD1}", card1}},
              lang);
    EXPECT_TRUE(std::filesystem::exists(dir / "room.png")) << "the room script wrote no screenshot";
}

INSTANTIATE_TEST_SUITE_P(Languages, RoomCards,
                         ::testing::Values(std::pair<std::string, std::string>{"en", "Max stars"},
                                           std::pair<std::string, std::string>{"zh-Hans", "已满星"},
                                           std::pair<std::string, std::string>{"zh-Hant", "已滿星"}),
                         LanguageName);
#endif
