// The scripted player run as a player runs the program: whole runs with their pacing reports.

#include "ProgramRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace programtest;

namespace
{

// The saved tap count, from a dump line "qteCount=1:53"; -1 when it is not saved.
int TapCount(const std::string& dump)
{
    const std::size_t at = dump.find("qteCount=1:");
    return at == std::string::npos ? -1 : std::stoi(dump.substr(at + 11));
}

std::vector<nlohmann::json> Lines(const std::string& text)
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines, const std::string& event)
{
    std::vector<nlohmann::json> found;
    for (const auto& line : lines)
        if (line["event"] == event)
            found.push_back(line);
    return found;
}

Finished Play(const Folder& folder, const std::string& name, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {"--headless", "--data-dir", (folder.Path() / name).string(), "--report",
                                     (folder.Path() / (name + ".jsonl")).string()};
    if (std::find(extra.begin(), extra.end(), "--start-time") == extra.end())
        args.insert(args.end(), {"--start-time", "2026-03-02T08:00:00"});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(args);
}

} // namespace

TEST(AutoPlayTest, ASeededGreedyRunRepeatsItsReportExactlyAndReachesTheEarlyMilestones)
{
    // Two fresh saves, the same seed and start time, an hour and a little of greedy play each: the two
    // reports are the same text, line for line, and they show what an hour of play reaches.
    Folder folder;
    const std::vector<std::string> run = {"--autoplay", "greedy", "--seed", "11", "--run-seconds", "3700"};
    const Finished first = Play(folder, "a", run);
    const Finished second = Play(folder, "b", run);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string report = ReadFile(folder.Path() / "a.jsonl");
    EXPECT_EQ(report, ReadFile(folder.Path() / "b.jsonl"));

    const auto lines = Lines(report);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front()["event"], "start");
    EXPECT_EQ(lines.front()["policy"], "greedy");
    EXPECT_EQ(lines.back()["event"], "end");
    EXPECT_DOUBLE_EQ(lines.back()["t"].get<double>(), 3700.0);
    const auto hours = Events(lines, "hour");
    ASSERT_EQ(hours.size(), 1u);
    EXPECT_DOUBLE_EQ(hours[0]["t"].get<double>(), 3600.0);
    // Hired in order, each once; the first role is there from the start and is not hired.
    const auto roles = Events(lines, "role");
    ASSERT_GE(roles.size(), 4u);
    for (std::size_t i = 0; i < roles.size(); ++i)
        EXPECT_EQ(roles[i]["role"], static_cast<int>(i) + 2);
    EXPECT_FALSE(Events(lines, "title").empty());
    EXPECT_FALSE(Events(lines, "battle").empty());
    EXPECT_FALSE(Events(lines, "rank").empty());
    // Every line's time lies in the run and never goes back.
    double last = 0.0;
    for (const auto& line : lines)
    {
        EXPECT_GE(line["t"].get<double>(), last) << line.dump();
        last = line["t"].get<double>();
    }
    EXPECT_GT(lines.back()["log10_income"].get<double>(), lines.front()["log10_income"].get<double>());

    // What comes by itself was taken: today's sign-in and random events by video, the tap bonus in most
    // of the hour's windows (one every 76 to 91 s).
    const std::string analytics = ReadFile(folder.Path() / "a" / "analytics_app.jsonl");
    EXPECT_NE(analytics.find("ad_rewarded_complete_sign"), std::string::npos);
    EXPECT_NE(analytics.find("ad_rewarded_complete_random_event"), std::string::npos);
    const std::string save = DumpSave(folder.Path() / "a" / "tenfold.db");
    EXPECT_NE(save.find("hasSigned=0:1"), std::string::npos) << save;
    EXPECT_GE(TapCount(save), 35) << save;
}

TEST(AutoPlayTest, TheIdlePlayerCollectsTheOfflineGoldOfEachAbsence)
{
    // The idle player plays a minute, leaves for 8 hours (no frames run), comes back and collects: the
    // lifetime gold at its return is far above what a minute of play earned, and the hours it was away
    // are sampled with the gold it left with.
    Folder folder;
    const Finished run =
        Play(folder, "idle", {"--autoplay", "idle", "--seed", "3", "--run-seconds", "60000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(ReadFile(folder.Path() / "idle.jsonl"));
    const auto hours = Events(lines, "hour");
    ASSERT_EQ(hours.size(), 16u);
    // Hours 1 to 8 are away: nothing moves.
    for (int h = 1; h < 8; ++h)
        EXPECT_EQ(hours[h]["log10_lifetime"], hours[0]["log10_lifetime"]) << "hour " << h + 1;
    // Hour 9 comes after the return at 8 h + 1 min: 8 hours of income were collected.
    EXPECT_GT(hours[8]["log10_lifetime"].get<double>(), hours[0]["log10_lifetime"].get<double>() + 1.5);
    EXPECT_EQ(lines.back()["event"], "end");
    EXPECT_DOUBLE_EQ(lines.back()["t"].get<double>(), 60000.0);
}

TEST(AutoPlayTest, TheModelSessionPlayerActsOnlyInsideItsSessions)
{
    // Greedy play on the model's day from 8:00 for a day and an hour: 30 minutes first, then 10 minutes
    // at 9:30, 11:00 ... 23:00 and 8:00 the next morning. Each absence ends at a session start, every
    // milestone falls inside a session, and the gold stands still while the game is closed.
    Folder folder;
    const Finished run = Play(
        folder, "model",
        {"--autoplay", "greedy", "--autoplay-sessions", "model", "--seed", "2", "--run-seconds", "90000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(ReadFile(folder.Path() / "model.jsonl"));
    EXPECT_EQ(lines.front()["sessions"], "model");
    struct Visit
    {
        double from, to;
    };
    std::vector<Visit> visits = {{0.0, 0.0}};
    std::vector<double> returns;
    for (const auto& line : lines)
        if (line["event"] == "away")
        {
            visits.back().to = line["t"].get<double>();
            returns.push_back(visits.back().to + line["seconds"].get<double>());
            visits.push_back({returns.back(), 90000.0});
        }
    // Left at 8:30, back at 9:30 and every 90 minutes to 23:00, then at 8:00: a look a second, so a
    // session closes at the first look at or after its end.
    const std::vector<double> expected = {5400,  10800, 16200, 21600, 27000, 32400,
                                          37800, 43200, 48600, 54000, 86400};
    ASSERT_EQ(returns.size(), expected.size() + 1); // the last absence runs to the end of the run
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(returns[i], expected[i], 1e-3) << "return " << i + 1;
    EXPECT_NEAR(visits[0].to, 1800.0, 1.01);
    for (std::size_t i = 1; i + 1 < visits.size(); ++i)
        EXPECT_NEAR(visits[i].to - visits[i].from, 600.0, 1.01) << "visit " << i + 1;
    EXPECT_NEAR(returns.back(), 90000.0, 1e-3);

    const auto inside = [&visits](double t)
    {
        for (const Visit& v : visits)
            if (t >= v.from - 1e-6 && t <= v.to + 1e-6)
                return true;
        return false;
    };
    int milestones = 0;
    for (const auto& line : lines)
    {
        const std::string event = line["event"];
        if (event == "role" || event == "title" || event == "battle" || event == "prestige" ||
            event == "rank")
        {
            ++milestones;
            EXPECT_TRUE(inside(line["t"].get<double>())) << line.dump();
        }
    }
    EXPECT_GT(milestones, 20);
    // From 23:10 to 8:00 nothing is earned: the hours in there all show the gold the player left with.
    const auto hours = Events(lines, "hour");
    ASSERT_EQ(hours.size(), 25u);
    for (int h = 16; h <= 23; ++h) // 1:00 to 8:00 as 0:00, asleep
        EXPECT_EQ(hours[h]["log10_lifetime"], hours[15]["log10_lifetime"]) << "hour " << h + 1;
    EXPECT_GT(hours[24]["log10_lifetime"].get<double>(), hours[23]["log10_lifetime"].get<double>());
}

TEST(AutoPlayTest, AModelSessionRunStartedBetweenSessionsOpensAtOnceAndThenKeepsTheClock)
{
    // Started at 13:10, the player plays its first 30 minutes at once, then waits for the 14:00 session
    // and, after its 10 minutes, for the 15:30 one, which lies past the end of the run.
    Folder folder;
    const Finished run = Play(folder, "late",
                              {"--autoplay", "frugal", "--autoplay-sessions", "model", "--seed", "2",
                               "--run-seconds", "7200", "--start-time", "2026-03-02T13:10:00"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto aways = Events(Lines(ReadFile(folder.Path() / "late.jsonl")), "away");
    ASSERT_EQ(aways.size(), 2u);
    EXPECT_NEAR(aways[0]["t"].get<double>(), 1800.0, 1.01);
    EXPECT_NEAR(aways[0]["t"].get<double>() + aways[0]["seconds"].get<double>(), 3000.0, 1e-3);
    EXPECT_NEAR(aways[1]["t"].get<double>(), 3600.0, 1.01);
    EXPECT_NEAR(aways[1]["t"].get<double>() + aways[1]["seconds"].get<double>(), 7200.0, 1e-3);
}

TEST(AutoPlayTest, TheFrugalPlayerNeverSpendsADiamondNorWatchesAnAd)
{
    // Frugal play for an hour earns diamonds from titles and ranking places; the count never falls,
    // and its start line says no ads even when ads are allowed on the command line.
    Folder folder;
    const Finished run =
        Play(folder, "frugal",
             {"--autoplay", "frugal", "--autoplay-ads", "yes", "--seed", "5", "--run-seconds", "3700"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(ReadFile(folder.Path() / "frugal.jsonl"));
    EXPECT_EQ(lines.front()["ads"], false);
    int diamonds = 0;
    for (const auto& line : lines)
        if (line.contains("diamonds"))
        {
            EXPECT_GE(line["diamonds"].get<int>(), diamonds) << line.dump();
            diamonds = line["diamonds"].get<int>();
        }
    EXPECT_GT(diamonds, 0);
    // No video began; the sign-in, which pays only after one, stays open; the free tap bonus is taken.
    const std::string analytics = ReadFile(folder.Path() / "frugal" / "analytics_app.jsonl");
    EXPECT_NE(analytics.find("app_open"), std::string::npos);
    EXPECT_EQ(analytics.find("ad_rewarded_begin"), std::string::npos) << analytics;
    const std::string save = DumpSave(folder.Path() / "frugal" / "tenfold.db");
    EXPECT_EQ(save.find("hasSigned=0:1"), std::string::npos) << save;
    EXPECT_GT(TapCount(save), 0) << save;
}

TEST(AutoPlayTest, AnAutoplayRunWithoutItsReportOrItsLengthIsRefused)
{
    // Each combination a player could mistype stops the program before a save is opened.
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    Folder folder;
    const std::string report = (folder.Path() / "r.jsonl").string();
    const std::string data = (folder.Path() / "d").string();
    const std::vector<Case> cases = {
        {{"--headless", "--data-dir", data, "--autoplay", "greedy", "--run-seconds", "5"}, 2, "--report"},
        {{"--headless", "--data-dir", data, "--autoplay", "greedy", "--report", report}, 2, "--run-seconds"},
        {{"--headless", "--data-dir", data, "--run-seconds", "5", "--report", report}, 2, "--autoplay"},
        {{"--headless", "--data-dir", data, "--autoplay", "lazy"}, 2, "greedy, frugal or idle"},
        {{"--headless", "--data-dir", data, "--autoplay-every", "0"}, 2, "above 0"},
        {{"--headless", "--data-dir", data, "--autoplay-ads", "maybe"}, 2, "yes or no"},
        {{"--headless", "--data-dir", data, "--autoplay-sessions", "night"}, 2, "always or model"},
        {{"--headless", "--data-dir", data, "--autoplay", "idle", "--autoplay-sessions", "model",
          "--run-seconds", "5", "--report", report},
         2,
         "greedy and frugal"},
    };
    for (const Case& c : cases)
    {
        const Finished run = RunProgram(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(data + "/tenfold.db"));
}

TEST(AutoPlayTest, TheGreedyPlayerKeepsItsLevelsThroughThePrestigeVideo)
{
    // Round the clock the first prestige comes on the second day; the greedy player takes it with its
    // levels kept, which pays only at the end of the video: the report says the levels were kept.
    Folder folder;
    const Finished run =
        Play(folder, "keep", {"--autoplay", "greedy", "--seed", "1", "--run-seconds", "180000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto prestiges = Events(Lines(ReadFile(folder.Path() / "keep.jsonl")), "prestige");
    ASSERT_FALSE(prestiges.empty());
    EXPECT_EQ(prestiges.front()["kept"], true) << prestiges.front().dump();
    const std::string analytics = ReadFile(folder.Path() / "keep" / "analytics_app.jsonl");
    EXPECT_NE(analytics.find("ad_rewarded_complete_jitian_keep"), std::string::npos);
}

TEST(AutoPlayTest, AReportThatCannotBeWrittenFailsTheRun)
{
    // Regression: every write of the report to a full disk failed unnoticed and the run exited 0.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    Folder folder;
    const Finished run = RunProgram({"--headless", "--data-dir", (folder.Path() / "d").string(), "--autoplay",
                                     "greedy", "--run-seconds", "60", "--report", "/dev/full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tenfold: the report /dev/full could not be written whole"), std::string::npos)
        << run.err;
}
