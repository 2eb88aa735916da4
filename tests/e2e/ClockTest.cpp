// The clock between runs, end to end: runs on one data directory with --start-time moving the local
// clock and TZ the zone, each printing its state. Time played is never paid again as time away, an
// absence uses the double-gold time once, moving the clock over New Year and back opens no second
// sign-in, a cooldown started in the future is at most a fresh one, and a zone or summer-time change
// pays nothing.

#include "engine/Clock.h"

#include "e2e/E2eTest.h"

#include <string>
#include <vector>

using namespace e2e;

namespace
{

class Clock : public E2eTest
{
protected:
    void SetUp() override { SetEnv("TZ", "UTC0"); }
    // A headless run of `seconds` from local time `start`, printing its state.
    nlohmann::json Play(const std::filesystem::path& dir, const std::string& start,
                        const std::string& seconds, std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--headless", "--data-dir",   dir.string(), "--seed",
                                         "5",          "--start-time", start,        "--run-seconds",
                                         seconds,      "--print-state"};
        args.insert(args.end(), more.begin(), more.end());
        return State(Run(args), "the run from " + start);
    }
    // The same with the greedy player, who signs in and taps the tap bonus.
    nlohmann::json PlayGreedy(const std::filesystem::path& dir, const std::string& start)
    {
        return Play(dir, start, "150",
                    {"--autoplay", "greedy", "--report",
                     (dir.parent_path() / (dir.filename().string() + ".jsonl")).string()});
    }
};

TEST_F(Clock, TimePlayedWhileOfflineGoldWaitsIsNotPaidAgain)
{
    // Regression: 17 940 s away instead of 14 340. Run 1 ends at 09:01; run 2 plays 12:00 to 13:00
    // leaving its 10 740 s of offline gold waiting; run 3 at 14:00 adds the hour after it.
    const auto dir = FreshDir("clock_played_hour");
    Play(dir, "2026-03-01T09:00:00", "60");
    EXPECT_EQ(Play(dir, "2026-03-01T12:00:00", "3600").at("offlineSeconds"), 10740);
    const nlohmann::json third = Play(dir, "2026-03-01T14:00:00", "0");
    EXPECT_EQ(third.at("offlineSeconds"), 14340) << third;
}

TEST_F(Clock, AnAbsenceUsesTheDoubleGoldTimeOnce)
{
    // Regression: each restart with the offline gold waiting used the double-gold time up again.
    const auto dir = FreshDir("clock_double_gold");
    Play(dir, "2026-03-01T09:00:00", "60");
    WriteSave(dir, {{"save_key_double_gold_time", 2, 10000.0}});
    // The start-up's frames use a fraction of a second of it.
    EXPECT_NEAR(Play(dir, "2026-03-01T10:01:00", "0").at("doubleGoldSeconds").get<double>(), 6400.0, 1.0);
    for (const char* restart : {"2026-03-01T10:01:01", "2026-03-01T10:01:02"})
    {
        const nlohmann::json state = Play(dir, restart, "0");
        EXPECT_NEAR(state.at("doubleGoldSeconds").get<double>(), 6400.0, 1.0) << restart;
        EXPECT_EQ(state.at("offlineSeconds"), 3600) << restart;
    }
}

TEST_F(Clock, NewYearBackAndForthOpensOneSignInADay)
{
    // Regression: each move between 31 December and 1 January opened a new sign-in and cleared the
    // taps. The greedy player signs in and taps on each day once; moving back and forth after that
    // finds both days taken and their taps kept.
    const auto dir = FreshDir("clock_new_year");
    const nlohmann::json eve = PlayGreedy(dir, "2026-12-31T22:00:00");
    ASSERT_TRUE(eve.at("sign").at("signed")) << eve;
    const nlohmann::json day = PlayGreedy(dir, "2027-01-01T09:00:00");
    ASSERT_TRUE(day.at("sign").at("signed")) << day;
    const int taps = day.at("qte").at("count");
    ASSERT_GT(taps, 0) << day;
    for (const char* move : {"2026-12-31T23:00:00", "2027-01-01T10:00:00", "2026-12-31T23:30:00"})
    {
        const nlohmann::json state = Play(dir, move, "0");
        EXPECT_TRUE(state.at("sign").at("signed")) << move << " opened another sign-in";
        EXPECT_EQ(state.at("qte").at("count"), taps) << move;
    }
}

TEST_F(Clock, APrestigeCooldownFromTheFutureIsAtMostThreeHours)
{
    // Regression: a prestige taken with the clock ten years ahead left 310 635 589 s of cooldown.
    const auto dir = FreshDir("clock_prestige");
    Play(dir, "2026-03-01T09:00:00", "1");
    const double future = static_cast<double>(engine::ToTicks({2036, 3, 1, 12, 0, 0}));
    WriteSave(dir, {{"save_key_jitian_time", 3, future}});
    const nlohmann::json state = Play(dir, "2026-03-01T10:00:00", "0");
    EXPECT_EQ(state.at("jitian").at("cooldownSeconds"), 10800) << state;
}

TEST_F(Clock, AZoneOrSummerTimeChangePaysNoAbsence)
{
    // Regression: a move from UTC to Tokyo two seconds after the last save paid nine hours of offline
    // gold, and the spring change of summer time an hour. The wall clock jumps; time away does not.
    struct Case
    {
        const char* what;
        const char* zoneBefore;
        const char* startBefore; // the run lasts 60 s
        const char* zoneAfter;
        const char* startAfter;
        int away;
    };
    const Case cases[] = {
        {"UTC to Tokyo", "UTC0", "2026-03-01T09:00:00", "JST-9", "2026-03-01T18:01:02", 2},
        {"spring summer time", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29T01:57:00",
         "CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29T03:00:00", 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto dir = FreshDir("clock_zone");
        SetEnv("TZ", c.zoneBefore);
        Play(dir, c.startBefore, "60");
        SetEnv("TZ", c.zoneAfter);
        const nlohmann::json after = Play(dir, c.startAfter, "0");
        EXPECT_EQ(after.at("offlineSeconds"), c.away) << after;
        EXPECT_TRUE(after.at("offlineGold").is_null()) << after;
    }
}

} // namespace
