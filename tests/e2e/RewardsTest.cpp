// The reward side end to end: boxes, titles, the fan ranking and the daily tasks, the real program on
// the test tables through the real main screen, played by scripts/rewards_*.txt, with --print-state
// read after the runs.

#include "e2e/E2eTest.h"

#include <string>
#include <vector>

using namespace e2e;

namespace
{
class Rewards : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    // Runs the game on `dir` (this case's data directory when empty) and returns its printed state.
    nlohmann::json RunRewards(const std::vector<std::string>& args, const std::filesystem::path& dir = {})
    {
        const std::filesystem::path data = dir.empty() ? m_dir : dir;
        std::vector<std::string> all = {"--headless", "--data-dir", data.string(), "--lang", "en",
                                        "--seed",     "5"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--print-state");
        return State(Run(all));
    }

    void UseDir(const std::string& name)
    {
        m_dir = FreshDir(name);
        std::filesystem::create_directories(m_dir);
    }

    std::string Script(const std::string& name) const { return (ScriptsDir() / name).string(); }

    // Task `index` (table order) as "complete/claimed", each 0 or 1.
    static std::string TaskState(const nlohmann::json& state, int index)
    {
        const auto& task = state.at("tasks").at("list").at(index);
        return std::string(task.at("complete").get<bool>() ? "1" : "0") + "/" +
               (task.at("claimed").get<bool>() ? "1" : "0");
    }

    std::filesystem::path m_dir;
};
} // namespace

// One small box held and 6,000 diamonds: the script opens the held box, buys a small and a royal box and
// is refused a second royal one (see the script). The draw counters count the held and the bought boxes
// alike and not the refused one. Played twice on fresh folders with the same seed: the same boxes.
TEST_F(Rewards, Boxes)
{
    UseDir("rewards_boxes");
    std::vector<nlohmann::json> results;
    for (const std::string run : {"first", "second"})
    {
        const auto dir = m_dir / run;
        std::filesystem::create_directories(dir);
        RunRewards({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "1:1,99999:6000"},
                   dir);
        const auto s =
            RunRewards({"--start-time", "2026-03-01T09:00:10", "--script", Script("rewards_boxes.txt")}, dir);
        EXPECT_EQ(s.at("boxes").at("1").at("held"), 0) << s;
        EXPECT_EQ(s.at("boxes").at("1").at("pledgeCount"), 2) << s;
        EXPECT_EQ(s.at("boxes").at("4").at("pledgeCount"), 1) << s;
        // 6,000 − 200 − 4,000 plus what the boxes and titles gave: less than a second royal box costs.
        const int diamond = s.at("diamond").get<int>();
        EXPECT_GE(diamond, 1800) << s;
        EXPECT_LT(diamond, 4000) << s;
        results.push_back({{"items", s.at("items")}, {"diamond", diamond}});
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], results[1]) << "the same seed opened different boxes";
}

// Eight hours of income earn the third title (see the script): the state and the analytics file show
// it, and the next start keeps it.
TEST_F(Rewards, Title)
{
    UseDir("rewards_title");
    const auto s = RunRewards(
        {"--start-time", "2026-03-01T09:00:00", "--dev-dialogs", "--script", Script("rewards_title.txt")});
    EXPECT_EQ(s.at("title"), 3) << s;
    EXPECT_EQ(s.at("diamond"), 20 + 25 + 25) << s; // both titles, and the video's second payout
    const std::string analytics = ReadFile(m_dir / "analytics_app.jsonl");
    EXPECT_TRUE(Matches(analytics, "\"title_2\"")) << analytics;
    EXPECT_TRUE(Matches(analytics, "\"title_3\"")) << analytics;
    const auto next = RunRewards({"--start-time", "2026-03-01T09:01:00", "--run-seconds", "8"});
    EXPECT_EQ(next.at("title"), 3) << next;
}

// Role 1 bought up to level 12 has as many fans as the last rival: not passed. The script's one level
// more passes it and claims its reward; a restart keeps the claim.
TEST_F(Rewards, Ranking)
{
    UseDir("rewards_ranking");
    const auto first = RunRewards({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant",
                                   "99998:600", "--buy", "level:1:10,level:1:1"});
    EXPECT_EQ(first.at("ranking").at("place"), 53) << first;
    const auto s =
        RunRewards({"--start-time", "2026-03-01T09:00:10", "--script", Script("rewards_ranking.txt")});
    EXPECT_EQ(s.at("ranking").at("place"), 52) << s;
    EXPECT_EQ(s.at("ranking").at("claimed"), nlohmann::json::array({50})) << s;
    EXPECT_EQ(s.at("items").at("1"), 1) << "the small box of the rival's reward\n" << s;
    const auto next = RunRewards({"--start-time", "2026-03-01T09:01:00", "--run-seconds", "1"});
    EXPECT_EQ(next.at("ranking").at("claimed"), nlohmann::json::array({50})) << next;
    EXPECT_EQ(next.at("ranking").at("passed"), nlohmann::json::array({50})) << next;
}

// Six minutes of income and the second title's reward make about 12,000 gold: tasks 1 to 3 done. The
// script claims the first. It stays claimed with the clock moved back a day and again on its return
// (no second reset that day); the next day starts every task over.
TEST_F(Rewards, Tasks)
{
    UseDir("rewards_tasks");
    auto s = RunRewards({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:6"});
    EXPECT_EQ(TaskState(s, 0), "1/0") << s;
    s = RunRewards({"--start-time", "2026-03-01T09:00:10", "--script", Script("rewards_tasks.txt")});
    EXPECT_EQ(TaskState(s, 0), "1/1") << s;
    for (const std::string when : {"2026-02-28T09:00:00", "2026-03-01T18:00:00"})
    {
        s = RunRewards({"--start-time", when, "--run-seconds", "1"});
        EXPECT_EQ(TaskState(s, 0), "1/1") << "at " << when << "\n" << s;
    }
    s = RunRewards({"--start-time", "2026-03-02T09:00:00", "--run-seconds", "1"});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TaskState(s, i), "0/0") << "task " << i + 1 << " on the next day\n" << s;
}

#ifdef TENFOLD_HAS_WINDOW
// Each reward panel renders in all three languages at the design size: a small box held and a day's
// gold, so every panel has something in each state.
TEST_F(Rewards, Screenshots)
{
    UseDir("rewards_screenshots");
    for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    {
        const auto dir = m_dir / lang;
        std::filesystem::create_directories(dir);
        Run({"--headless", "--data-dir", dir.string(), "--lang", lang, "--seed", "3", "--start-time",
             "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "1:1,99998:3"},
            0, "the " + lang + " first run");
        const auto script =
            CopyScript("rewards_screenshots.txt", dir / "shots.txt", {{"${DIR}", dir.string()}});
        const ProgramRun run = Run({"--headless", "--data-dir", dir.string(), "--lang", lang, "--seed", "3",
                                    "--start-time", "2026-03-01T09:00:10", "--script", script.string()},
                                   0, "the " + lang + " screenshot script");
        for (const std::string shot : {"box", "box_result", "rank", "task", "main"})
            ExpectDesignPng(dir / (shot + ".png"), lang + " screenshot " + shot + ".png",
                            "\nstderr:\n" + run.err);
    }
}
#endif
