// The progression loop end to end: the real program, headless, on the test tables, played through the
// real main screen by the scripts under scripts/progress_*.txt, with --print-state read after each run.
// The Grand Tour cases start from a save written here as a long play would have left it (lifetime gold
// for a tour), since no run of a few seconds can earn 10^28 gold.

#include "e2e/E2eTest.h"

using namespace e2e;

namespace
{
class Progress : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    void UseDir(const std::string& name)
    {
        m_dir = FreshDir(name);
        std::filesystem::create_directories(m_dir);
    }

    nlohmann::json RunProgress(const std::vector<std::string>& args) const
    {
        std::vector<std::string> all = {"--headless", "--data-dir", m_dir.string(), "--lang", "en",
                                        "--seed",     "7"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--print-state");
        return State(Run(all));
    }

    std::string Script(const std::string& name) const { return (ScriptsDir() / name).string(); }

    // A first start makes the save; then lifetime gold of 5 × 10^30 (inside a tour bracket), as much gold
    // to spend and role 1 at level 60 with its milestones up to 50 reached.
    void StartFromTourSave()
    {
        RunProgress({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0"});
        WriteSave(m_dir, {{"save_key_total_gold", 4, 5.0},
                          {"save_key_total_goldUnit", 1, 10},
                          {"save_key_gold", 4, 5.0},
                          {"save_key_goldUnit", 1, 10},
                          {"role_1", 1, 60}});
    }

    // What every tour leaves: counted once, renown gained, sponsors and gold cleared (what the wallet
    // holds now came after: the roles' income and the title rewards the lifetime gold earns, far below
    // the 5 × 10^30 before), the rest counting from three hours.
    static void ExpectToured(const nlohmann::json& s)
    {
        EXPECT_EQ(s.at("jitian").at("count"), 1);
        EXPECT_GT(s.at("jitian").at("sl").at("num").get<double>(), 0.0);
        EXPECT_EQ(s.at("invest").at("count"), 0);
        EXPECT_LE(s.at("gold").at("unit").get<int>(), 5);
        const auto cooldown = s.at("jitian").at("cooldownSeconds").get<long long>();
        EXPECT_GE(cooldown, 10700);
        EXPECT_LE(cooldown, 10800);
    }

    std::filesystem::path m_dir;
};
} // namespace

// A first run earns 60,000 gold (100 granted minutes of role 1's 10 gold a second); the second signs
// sponsor 1 (role 1's income ×2, seen on the statistics panel), then signs all it can in order.
TEST_F(Progress, SponsorsSignedOneThenAll)
{
    UseDir("progress_invest");
    RunProgress({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:100"});
    const auto s =
        RunProgress({"--start-time", "2026-03-01T09:00:01", "--script", Script("progress_invest.txt")});
    EXPECT_EQ(s.at("invest").at("count"), 3);
    EXPECT_EQ(s.at("invest").at("ids"), nlohmann::json::array({1, 2, 3}));
}

// Role 1 levels by ten across its milestone at 10: the banner, the showdowns panel, and the state's last
// reached milestone of role 1 (none yet for role 2) with one milestone won over all.
TEST_F(Progress, MilestoneCrossed)
{
    UseDir("progress_milestone");
    RunProgress({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:100"});
    const auto s =
        RunProgress({"--start-time", "2026-03-01T09:00:01", "--script", Script("progress_milestone.txt")});
    EXPECT_EQ(s.at("roles").at(0).at("level"), 11);
    EXPECT_EQ(s.at("roles").at(0).at("lastBattleLevel"), 10);
    EXPECT_TRUE(s.at("roles").at(1).at("lastBattleLevel").is_null());
    EXPECT_EQ(s.at("battle").at("complete"), 1);
}

// A plain tour from a save with the lifetime gold for one: everything cleared, role 1 back to its start
// and its milestones open again, the renown and multiplier shown, a second tour refused during the rest.
TEST_F(Progress, PlainTour)
{
    UseDir("progress_tour");
    StartFromTourSave();
    const auto s =
        RunProgress({"--start-time", "2026-03-01T09:00:01", "--script", Script("progress_tour.txt")});
    ExpectToured(s);
    EXPECT_EQ(s.at("roles").at(0).at("level"), 1);
    EXPECT_TRUE(s.at("roles").at(0).at("lastBattleLevel").is_null());
}

// The tour that keeps the levels happens only once the development video plays out: closed early, the
// confirmation stays and nothing changes; watched, role 1 keeps level 60 and its milestones.
TEST_F(Progress, KeptTour)
{
    UseDir("progress_tour_kept");
    StartFromTourSave();
    const auto s =
        RunProgress({"--start-time", "2026-03-01T09:00:01", "--script", Script("progress_tour_kept.txt")});
    ExpectToured(s);
    EXPECT_EQ(s.at("roles").at(0).at("level"), 60);
    EXPECT_EQ(s.at("roles").at(0).at("lastBattleLevel"), 50);
}
