// The player's shortcuts end to end: the level-up step to the next showdown and claim all on the tasks
// and ranking panels, the real program on the real tables, played headless by scripts/aids_*.txt with
// --print-state read after the runs. Screenshots go to each run's data directory.

#include "e2e/E2eTest.h"

#include <string>
#include <vector>

using namespace e2e;

namespace
{
class PlayerAids : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    nlohmann::json RunOn(const std::filesystem::path& dir, const std::vector<std::string>& args,
                         const std::string& lang = "en")
    {
        std::vector<std::string> all = {"--headless", "--data-dir", dir.string(), "--lang",
                                        lang,         "--seed",     "5"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--print-state");
        return State(Run(all));
    }

    static std::filesystem::path MadeDir(const std::string& name)
    {
        const auto dir = FreshDir(name);
        std::filesystem::create_directories(dir);
        return dir;
    }

    static const nlohmann::json& RoleOne(const nlohmann::json& state) { return state.at("roles").at(0); }
};
} // namespace

// Headless, `--buy level:1:milestone` takes role 1 from level 1 exactly onto its first showdown, which
// it then has won; a second one goes on to the next showdown.
TEST_F(PlayerAids, MilestoneStepLandsOnTheShowdown)
{
    const auto dir = MadeDir("aids_milestone_headless");
    const auto first = RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant",
                                   "99998:6000", "--buy", "level:1:milestone"});
    const int level = RoleOne(first).at("level").get<int>();
    EXPECT_GT(level, 2) << first;
    EXPECT_EQ(RoleOne(first).at("lastBattleLevel"), level) << first;
    const auto second = RunOn(
        dir, {"--start-time", "2026-03-01T09:00:10", "--run-seconds", "0", "--buy", "level:1:milestone"});
    EXPECT_GT(RoleOne(second).at("level").get<int>(), level) << second;
    EXPECT_EQ(RoleOne(second).at("lastBattleLevel"), RoleOne(second).at("level")) << second;
}

#ifdef TENFOLD_HAS_WINDOW
// The same step through the screen, in each language: the selector's fourth step names it, the role's
// button counts the levels to the showdown, and a press lands there.
TEST_F(PlayerAids, MilestoneStepOnTheScreen)
{
    const auto probe = MadeDir("aids_milestone_probe");
    const auto bought = RunOn(probe, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant",
                                      "99998:6000", "--buy", "level:1:milestone"});
    const int next = RoleOne(bought).at("level").get<int>();
    for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    {
        SCOPED_TRACE(lang);
        const auto dir = MadeDir("aids_milestone_" + lang);
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:6000"},
              lang);
        std::string name = "aids_milestone_step.txt";
        if (lang != "en")
        {
            // The checks read the English texts; the other languages only take the screenshot.
            WriteFile(dir / "shot.txt", "wait 0.3\nclick MainView/TopRow/LevelUpNumBtn\nclick "
                                        "MainView/TopRow/LevelUpNumBtn\nclick MainView/TopRow/LevelUpNumBtn\n"
                                        "wait 0.1\nscreenshot " +
                                            (dir / "milestone_step.png").string() + "\nquit\n");
            RunOn(dir, {"--start-time", "2026-03-01T09:00:10", "--script", (dir / "shot.txt").string()},
                  lang);
        }
        else
        {
            const auto script = CopyScript(name, dir / name,
                                           {{"${SHOTS}", dir.string()},
                                            {"${STEP}", std::to_string(next - 1)},
                                            {"${NEXT}", std::to_string(next)}});
            const auto s = RunOn(dir, {"--start-time", "2026-03-01T09:00:10", "--script", script.string()});
            EXPECT_EQ(RoleOne(s).at("level"), next) << s;
        }
        ExpectDesignPng(dir / "milestone_step.png", "the milestone step in " + lang);
    }
}

// The tooltips through a resting pointer in each language (see the script), each photographed.
TEST_F(PlayerAids, TooltipsInEveryLanguage)
{
    for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    {
        SCOPED_TRACE(lang);
        const auto dir = MadeDir("aids_tooltips_" + lang);
        RunOn(dir,
              {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:3", "--buy",
               "unlock:2"},
              lang);
        const auto script = CopyScript("aids_tooltips.txt", dir / "tips.txt", {{"${SHOTS}", dir.string()}});
        RunOn(dir, {"--start-time", "2026-03-01T09:00:10", "--script", script.string()}, lang);
        for (const std::string shot : {"tooltip_level", "tooltip_share", "tooltip_income", "tooltip_step"})
            ExpectDesignPng(dir / (shot + ".png"), shot + " in " + lang);
    }
}

// A save with the lifetime gold for a Grand Tour, first started three hours before the script: the
// progress panel lists no tour, then the one taken (see the script), with its run length; a restart
// keeps it. Photographed in each language.
TEST_F(PlayerAids, ProgressPanelListsTheTours)
{
    for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    {
        SCOPED_TRACE(lang);
        const auto dir = MadeDir("aids_progress_" + lang);
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0"}, lang);
        WriteSave(dir, {{"save_key_total_gold", 4, 5.0},
                        {"save_key_total_goldUnit", 1, 10},
                        {"save_key_gold", 4, 5.0},
                        {"save_key_goldUnit", 1, 10},
                        {"role_1", 1, 60}});
        const auto script =
            CopyScript("aids_progress.txt", dir / "progress.txt", {{"${SHOTS}", dir.string()}});
        const auto s = RunOn(dir, {"--start-time", "2026-03-01T12:00:00", "--script", script.string()}, lang);
        const auto& history = s.at("jitian").at("history");
        ASSERT_EQ(history.size(), 1u) << s;
        // The script's frames come before the tour: a second or so after three hours.
        const auto run = history.at(0).at("runSeconds").get<std::int64_t>();
        EXPECT_GE(run, 3 * 3600) << s;
        EXPECT_LT(run, 3 * 3600 + 10) << s;
        EXPECT_EQ(history.at(0).at("renownGained"), s.at("jitian").at("sl")) << s;
        EXPECT_EQ(history.at(0).at("multiplierAfter"), s.at("jitian").at("buff")) << s;
        const auto next = RunOn(dir, {"--start-time", "2026-03-01T12:10:00", "--run-seconds", "0"}, lang);
        EXPECT_EQ(next.at("jitian").at("history"), history) << next;
        ExpectDesignPng(dir / "progress_after.png", "the progress panel in " + lang);
    }
}

// The saves panel: a copy exported from one game (that the command line's import accepts too) is
// imported into another through the panel, which then quits and reads it on its next start; the
// save it replaced is restored from the backups again. Photographed in each language.
TEST_F(PlayerAids, SavesPanelExportsImportsAndRestores)
{
    const auto from = MadeDir("aids_saves_from");
    const auto rich =
        RunOn(from, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99999:777"});
    WriteFile(from / "broken.db", "not a save");
    const auto exportScript = CopyScript("aids_saves_export.txt", from / "export.txt",
                                         {{"${SHOTS}", from.string()}, {"${DIR}", from.string()}});
    RunOn(from, {"--start-time", "2026-03-01T09:00:10", "--script", exportScript.string()});
    ASSERT_TRUE(std::filesystem::is_regular_file(from / "exported.db"));
    const auto check = MadeDir("aids_saves_check");
    Run({"--headless", "--data-dir", check.string(), "--import-save", (from / "exported.db").string()}, 0,
        "the command line's import of the panel's export");

    const auto to = MadeDir("aids_saves_to");
    const auto poor = RunOn(to, {"--start-time", "2026-03-01T10:00:00", "--run-seconds", "0"});
    ASSERT_NE(poor.at("diamond"), rich.at("diamond"));
    const auto importScript = CopyScript("aids_saves_import.txt", to / "import.txt",
                                         {{"${FILE}", (from / "exported.db").string()}});
    const ProgramRun imported = Run({"--headless", "--data-dir", to.string(), "--lang", "en", "--start-time",
                                     "2026-03-01T10:00:10", "--script", importScript.string()},
                                    0, "the import through the panel");
    EXPECT_TRUE(Matches(imported.out, "save imported from")) << imported.Output();
    const auto after = RunOn(to, {"--start-time", "2026-03-01T10:01:00", "--run-seconds", "0"});
    EXPECT_EQ(after.at("diamond"), rich.at("diamond")) << after;

    const auto restoreScript = CopyScript("aids_saves_restore.txt", to / "restore.txt", {});
    const ProgramRun restoring = Run({"--headless", "--data-dir", to.string(), "--lang", "en", "--start-time",
                                      "2026-03-01T10:02:00", "--script", restoreScript.string()},
                                     0, "the restore through the panel");
    EXPECT_TRUE(Matches(restoring.out, "save imported from .*before-import")) << restoring.Output();
    const auto restored = RunOn(to, {"--start-time", "2026-03-01T10:03:00", "--run-seconds", "0"});
    EXPECT_EQ(restored.at("diamond"), poor.at("diamond")) << "the backup kept by the import\n" << restored;

    for (const std::string lang : {"zh-Hans", "zh-Hant"})
    {
        const auto dir = MadeDir("aids_saves_" + lang);
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0"}, lang);
        WriteFile(dir / "shot.txt",
                  "wait 0.3\nclick MainView/Header/SettingsBtn\nclick SettingsView/Panel/SavesBtn\n"
                  "screenshot " +
                      (dir / "saves_panel.png").string() + "\nquit\n");
        RunOn(dir, {"--start-time", "2026-03-01T09:00:10", "--script", (dir / "shot.txt").string()}, lang);
        ExpectDesignPng(dir / "saves_panel.png", "the saves panel in " + lang);
    }
}

// 123,456,789 gold in each Chinese language reads 1.23亿 (億) with the fourth notation step, which
// stays for the next start; English has no such step (three presses come back to the letters).
TEST_F(PlayerAids, MyriadNotationInChinese)
{
    struct Case
    {
        std::string lang;
        std::string choice;
        std::string gold;
    };
    const Case cases[] = {
        {"zh-Hans", "万 / 亿", "1.23亿"},
        {"zh-Hant", "萬 / 億", "1.23億"},
        {"en", "Letters", "123.457M"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        const auto dir = MadeDir("aids_myriads_" + c.lang);
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0"}, c.lang);
        WriteSave(dir, {{"save_key_gold", 4, 123.456789}, {"save_key_goldUnit", 1, 2}});
        const auto script =
            CopyScript("aids_myriads.txt", dir / "myriads.txt",
                       {{"${SHOTS}", dir.string()}, {"${CHOICE}", c.choice}, {"${GOLD}", c.gold}});
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--script", script.string()}, c.lang);
        ExpectDesignPng(dir / "myriads_main.png", "the main screen in " + c.lang);
    }
}

// The first-run guide in each language (see the script): followed to its end it never shows again;
// skipped on another first start, neither; a save that has hired a second performer never sees it.
TEST_F(PlayerAids, FirstRunGuideAndHelpPage)
{
    struct Case
    {
        std::string lang;
        std::string step1;
        std::string done;
    };
    const Case cases[] = {
        {"en", "Hire more performers: each one earns gold by themselves, and each new one earns more.",
         "Got it"},
        {"zh-Hans", "招募更多演员：每位演员都会自己赚金币，越往后赚得越多。", "知道了"},
        {"zh-Hant", "招募更多演員：每位演員都會自己賺金幣，越往後賺得越多。", "知道了"},
    };
    const std::string gone = "wait 0.5\nexpect-hidden GuideView\nquit\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        const auto dir = MadeDir("aids_guide_" + c.lang);
        const auto script =
            CopyScript("aids_guide.txt", dir / "guide.txt",
                       {{"${SHOTS}", dir.string()}, {"${STEP1}", c.step1}, {"${DONE}", c.done}});
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--script", script.string()}, c.lang);
        WriteFile(dir / "gone.txt", gone);
        RunOn(dir, {"--start-time", "2026-03-01T09:10:00", "--script", (dir / "gone.txt").string()}, c.lang);
        ExpectDesignPng(dir / "help.png", "the help page in " + c.lang);
    }

    const auto skipped = MadeDir("aids_guide_skipped");
    WriteFile(skipped / "skip.txt",
              "wait 0.5\nclick GuideView/Bubble/SkipBtn\nexpect-hidden GuideView\nquit\n");
    RunOn(skipped, {"--start-time", "2026-03-01T09:00:00", "--script", (skipped / "skip.txt").string()});
    WriteFile(skipped / "gone.txt", gone);
    RunOn(skipped, {"--start-time", "2026-03-01T09:10:00", "--script", (skipped / "gone.txt").string()});

    // A save from before the guide, past its first steps: no guide.
    const auto hired = MadeDir("aids_guide_hired");
    RunOn(hired, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:60", "--buy",
                  "unlock:2"});
    WriteFile(hired / "gone.txt", gone);
    RunOn(hired, {"--start-time", "2026-03-01T09:10:00", "--script", (hired / "gone.txt").string()});
}

// Twenty minutes of income complete the first few tasks: claim all claims exactly those (see the
// script), the rest stay open, and a restart keeps them claimed without paying again.
TEST_F(PlayerAids, ClaimAllTasks)
{
    const auto dir = MadeDir("aids_claim_all_tasks");
    const auto before =
        RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant", "99998:20"});
    int done = 0;
    for (const auto& task : before.at("tasks").at("list"))
        done += task.at("complete").get<bool>() ? 1 : 0;
    ASSERT_GE(done, 2) << before;
    ASSERT_LT(done, static_cast<int>(before.at("tasks").at("list").size())) << before;
    const auto script = CopyScript("aids_claim_all_tasks.txt", dir / "claim.txt",
                                   {{"${SHOTS}", dir.string()},
                                    {"${CLAIMED}", std::to_string(done)},
                                    {"${OPEN}", std::to_string(done + 1)}});
    const auto s = RunOn(dir, {"--start-time", "2026-03-01T09:00:10", "--script", script.string()});
    const auto& tasks = s.at("tasks").at("list");
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i)
        EXPECT_EQ(tasks.at(i).at("claimed").get<bool>(), i < done) << "task " << i + 1 << "\n" << s;
    const int diamonds = s.at("diamond").get<int>();
    EXPECT_GT(diamonds, before.at("diamond").get<int>()) << s;
    const auto next = RunOn(dir, {"--start-time", "2026-03-01T09:01:00", "--run-seconds", "1"});
    EXPECT_TRUE(next.at("tasks").at("list").at(done - 1).at("claimed").get<bool>()) << next;
    EXPECT_EQ(next.at("diamond"), diamonds) << "a restart paid a claimed task again\n" << next;
}

// Role 1 at level 41 has passed several rivals: claim all claims every one of them in one press.
TEST_F(PlayerAids, ClaimAllRanking)
{
    const auto dir = MadeDir("aids_claim_all_ranking");
    const auto before = RunOn(dir, {"--start-time", "2026-03-01T09:00:00", "--run-seconds", "0", "--grant",
                                    "99998:6000", "--buy", "level:1:10,level:1:10,level:1:10,level:1:10"});
    const auto passed = before.at("ranking").at("passed");
    ASSERT_GT(passed.size(), 2u) << before;
    ASSERT_TRUE(before.at("ranking").at("claimed").empty()) << before;
    const auto script =
        CopyScript("aids_claim_all_ranking.txt", dir / "claim.txt", {{"${SHOTS}", dir.string()}});
    const auto s = RunOn(dir, {"--start-time", "2026-03-01T09:00:10", "--script", script.string()});
    EXPECT_EQ(s.at("ranking").at("claimed"), s.at("ranking").at("passed")) << s;
    EXPECT_GT(s.at("diamond").get<int>(), before.at("diamond").get<int>()) << s;
    ExpectDesignPng(dir / "ranking_claim_all.png", "the ranking's claim all");
}
#endif
