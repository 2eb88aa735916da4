// The scripted player run as a player runs the program: whole runs with their pacing reports.

#include "ProgramRun.h"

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
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (folder.Path() / name).string(),
                                     "--report",
                                     (folder.Path() / (name + ".jsonl")).string(),
                                     "--start-time",
                                     "2026-03-02T08:00:00"};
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
    };
    for (const Case& c : cases)
    {
        const Finished run = RunProgram(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(data + "/tenfold.db"));
}
