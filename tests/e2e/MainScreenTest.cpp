// The main screen end to end: the real program on the test tables, headless, played by the scripts
// under scripts/main_*.txt, with --print-state read after a run where the wallet matters.

#include "e2e/E2eTest.h"

#include <regex>

using namespace e2e;

namespace
{
class MainScreen : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    // Runs the game on this case's data directory; with `printState` the JSON state comes back.
    nlohmann::json RunMain(const std::vector<std::string>& args, bool printState = false)
    {
        std::vector<std::string> all = {"--headless", "--data-dir", m_dir.string(), "--lang", "en",
                                        "--seed",     "5"};
        all.insert(all.end(), args.begin(), args.end());
        if (printState)
            all.push_back("--print-state");
        const ProgramRun run = Run(all);
        return printState ? State(run) : nlohmann::json();
    }

    void UseDir(const std::string& name)
    {
        m_dir = FreshDir(name);
        std::filesystem::create_directories(m_dir);
    }

    std::string Script(const std::string& name) const { return (ScriptsDir() / name).string(); }

    std::filesystem::path m_dir;
};

// The wallet's gold in whole units from the state's display text (exact below a million: "36,040").
long long StateGold(const nlohmann::json& state)
{
    const std::string text = state.at("gold").at("text").get<std::string>();
    std::string digits;
    for (const char c : text)
        if (c != ',')
            digits += c;
    if (!std::regex_match(digits, std::regex("^[0-9]+$")))
        throw E2eFailure("gold '" + text + "' is not a whole amount below a million");
    return std::stoll(digits);
}
} // namespace

// A first start's labels, role panels, statistics and the time buttons of the developer panel; role 1
// keeps earning: 324,000 from the time buttons, then 10 gold a second for the last five seconds or so.
// Role 1 stays at level 1 and role 2 locked.
TEST_F(MainScreen, FreshStart)
{
    UseDir("main_fresh_start");
    const auto s = RunMain(
        {"--start-time", "2026-03-01T09:00:00", "--dev-dialogs", "--script", Script("main_fresh_start.txt")},
        true);
    const long long gold = StateGold(s);
    EXPECT_GE(gold, 324040) << "gold after the time buttons and five seconds";
    EXPECT_LE(gold, 324070) << "gold after the time buttons and five seconds";
    EXPECT_EQ(s.at("roles").at(0).at("level"), 1) << s;
    EXPECT_EQ(s.at("roles").at(1).at("level"), 0) << s;
}

// An empty name is refused with the tip, a name is saved; the next start still shows it.
TEST_F(MainScreen, Name)
{
    UseDir("main_name");
    RunMain({"--start-time", "2026-03-01T09:00:00", "--script", Script("main_name.txt")});
    RunMain({"--start-time", "2026-03-01T09:01:00", "--script", Script("main_name_kept.txt")});
}

// The settings switches turn at once and say so, reduced motion changes how a refusal shows, and each
// choice survives a restart (a change in the second run, the third).
TEST_F(MainScreen, SettingsSurviveRestarts)
{
    UseDir("main_settings");
    RunMain({"--start-time", "2026-03-01T09:00:00", "--script", Script("main_settings.txt")});
    RunMain({"--start-time", "2026-03-01T09:00:10", "--script", Script("main_settings_kept.txt")});
    RunMain({"--start-time", "2026-03-01T09:00:20", "--script", Script("main_settings_third.txt")});
}

// The language and the notation picked in the settings take effect at once and hold at the next start
// in an English environment; --lang overrides the saved language for its run only, and the run after
// it is back in the saved one.
TEST_F(MainScreen, LanguageAndNotationSurviveRestarts)
{
    UseDir("main_language");
    SetEnv("LC_ALL", "en_US.UTF-8");
    const auto run = [&](const std::string& start, const std::string& script, bool english)
    {
        std::vector<std::string> args = {"--headless",   "--data-dir", m_dir.string(), "--seed",      "5",
                                         "--start-time", start,        "--script",     Script(script)};
        if (english)
            args.insert(args.end(), {"--lang", "en"});
        Run(args);
    };
    run("2026-03-01T09:00:00", "main_language.txt", true);
    run("2026-03-01T09:00:10", "main_language_kept.txt", false);
    run("2026-03-01T09:00:20", "main_language_override.txt", true);
    run("2026-03-01T09:00:30", "main_language_kept.txt", false);
}

// The statistics panel counts across starts (see the scripts): a first run plays five seconds and leaves
// a small box, a card for role 1 and an hour of income (the card is granted: a game's first boxes draw
// alike whatever the seed, and this one holds no card for role 1); the second levels role 1 twice and
// opens the box; the third still
// shows what the second counted. The state print of the second and third runs carries the same counters
// the panel showed.
TEST_F(MainScreen, Statistics)
{
    UseDir("main_stats");
    RunMain({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "5", "--grant", "1:1,1011:1,99998:60"});
    const auto second =
        RunMain({"--start-time", "2026-03-01T09:00:10", "--script", Script("main_stats.txt")}, true);
    const auto& stats = second.at("stats");
    EXPECT_EQ(stats.at("levelUps"), 2) << stats;
    EXPECT_EQ(stats.at("boxesOpened"), 1) << stats;
    EXPECT_EQ(stats.at("bestIncome").at("text"), "16") << stats;
    // The panel read 00:00:07 (whole seconds, rounded) at the script's last look.
    EXPECT_NEAR(stats.at("playSeconds").get<double>(), 7.0, 0.5) << stats;
    const auto& multiplier = stats.at("incomeMultiplier");
    EXPECT_NEAR(multiplier.at("cards").at("num").get<double>(), 1.5, 1e-9) << multiplier;
    for (const char* source : {"battles", "investments", "prestige", "doubleGold"})
        EXPECT_EQ(multiplier.at(source).at("num"), 1.0) << source << ": " << multiplier;

    const auto s =
        RunMain({"--start-time", "2026-03-01T09:00:20", "--script", Script("main_stats_kept.txt")}, true);
    EXPECT_EQ(s.at("roles").at(0).at("level"), 3) << s;
    EXPECT_EQ(s.at("stats").at("levelUps"), 2) << s.at("stats");
    EXPECT_EQ(s.at("stats").at("boxesOpened"), 1) << s.at("stats");
    EXPECT_EQ(s.at("stats").at("bestIncome").at("text"), "16") << s.at("stats");
}

// Keys do what taps would (see the script); the confirmed quit ends the run, and the levels bought by
// key are saved.
TEST_F(MainScreen, Keyboard)
{
    UseDir("main_keyboard");
    const auto s = RunMain(
        {"--start-time", "2026-03-01T09:00:00", "--dev-dialogs", "--script", Script("main_keyboard.txt")},
        true);
    EXPECT_EQ(s.at("roles").at(0).at("level"), 3) << s;
}

// A first run saves and quits (the quit saves the login time at 09:00:05); the second starts exactly
// an hour later and collects the offline gold once, before role 1's first payout of the run: exactly
// the offline gold, and nothing waits any more. The collected gold is a gold reward: lifetime gold
// passes 1,000 and the second title pays a minute of income (600 gold) on top.
TEST_F(MainScreen, OfflineCollect)
{
    UseDir("main_offline_collect");
    const long long before =
        StateGold(RunMain({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "5"}, true));
    const auto second = RunMain(
        {"--start-time", "2026-03-01T10:00:05", "--script", Script("main_offline_collect.txt")}, true);
    EXPECT_TRUE(second.at("offlineGold").is_null())
        << "the offline gold is still waiting after it was collected:\n"
        << second;
    EXPECT_EQ(second.at("title"), 2) << "collecting the offline gold earns the second title:\n" << second;
    EXPECT_EQ(StateGold(second) - before, 36000 + 600) << "gold collected once, and the title's";
}

// The same, collected twice through the rewarded video: twice the offline gold and the second title's
// 600, plus 10 gold a second while the video played.
TEST_F(MainScreen, OfflineDouble)
{
    UseDir("main_offline_double");
    const long long before =
        StateGold(RunMain({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "5"}, true));
    const auto second =
        RunMain({"--start-time", "2026-03-01T10:00:05", "--script", Script("main_offline_double.txt")}, true);
    EXPECT_TRUE(second.at("offlineGold").is_null())
        << "the offline gold is still waiting after it was collected:\n"
        << second;
    const long long gained = StateGold(second) - before;
    EXPECT_EQ(second.at("title"), 2) << second;
    EXPECT_GE(gained, 72000 + 600) << "gold collected twice, and the title's";
    EXPECT_LE(gained, 72100 + 600) << "gold collected twice, and the title's";
}

// The double-gold offer's video adds three hours and the label counts them down.
TEST_F(MainScreen, DoubleGold)
{
    UseDir("main_double_gold");
    const auto s =
        RunMain({"--start-time", "2026-03-01T09:00:00", "--script", Script("main_double_gold.txt")}, true);
    const auto left = static_cast<long long>(s.at("doubleGoldSeconds").get<double>());
    EXPECT_GE(left, 10794) << "double-gold seconds left";
    EXPECT_LE(left, 10797) << "double-gold seconds left";
}

#ifdef TENFOLD_HAS_WINDOW
// The main screen and each small panel render in all three languages at the design size.
TEST_F(MainScreen, Screenshots)
{
    UseDir("main_screenshots");
    for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    {
        const auto dir = m_dir / lang;
        const auto script = CopyScript("main_screenshots.txt", dir / "shots.txt", {{"${DIR}", dir.string()}});
        const ProgramRun run = Run({"--headless", "--data-dir", dir.string(), "--lang", lang, "--seed", "5",
                                    "--start-time", "2026-03-01T09:00:00", "--script", script.string()},
                                   0, "the " + lang + " screenshot script");
        for (const std::string shot : {"main", "info", "name", "double"})
            ExpectDesignPng(dir / (shot + ".png"), lang + " screenshot " + shot + ".png",
                            "\nstderr:\n" + run.err);
    }
}
// The settings and keys panels photographed in the three languages, and once as a 2x high-DPI display
// shows them: the script's pictures and the one at the end of the run all at twice the design size.
TEST_F(MainScreen, SettingsScreenshots)
{
    UseDir("main_settings_screenshots");
    struct Shot
    {
        std::string lang;
        int scale;
    };
    for (const Shot& shot : {Shot{"en", 1}, Shot{"zh-Hans", 1}, Shot{"zh-Hant", 1}, Shot{"en", 2}})
    {
        const std::string name = shot.lang + "_x" + std::to_string(shot.scale);
        const auto dir = m_dir / name;
        const auto script =
            CopyScript("main_settings_screenshots.txt", dir / "shots.txt", {{"${DIR}", dir.string()}});
        const ProgramRun run =
            Run({"--headless", "--data-dir", dir.string(), "--lang", shot.lang, "--seed", "5", "--start-time",
                 "2026-03-01T09:00:00", "--script", script.string(), "--screenshot",
                 (dir / "end.png").string(), "--screenshot-scale", std::to_string(shot.scale)},
                0, "the " + name + " settings screenshots");
        for (const std::string file : {"settings", "keys", "end"})
            ExpectDesignPng(dir / (file + ".png"), name + " screenshot " + file + ".png",
                            "\nstderr:\n" + run.err, shot.scale);
    }
}
#endif
