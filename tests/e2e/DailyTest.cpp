// The daily rewards end to end: the real program on the test tables, headless, played by the scripts
// under scripts/daily_*.txt: the sign-in over two days, the reward box claimed and sped up, the gold
// event taken plainly and through the video, thirty taps of the tap bonus, and every popup's picture.

#include "e2e/E2eTest.h"

#include <cmath>

using namespace e2e;

namespace
{
class Daily : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    // The game on this case's data directory at `start`, playing `script`; its printed state.
    nlohmann::json Play(const std::string& start, const std::filesystem::path& script,
                        const std::string& seed = "5")
    {
        const ProgramRun run =
            Run({"--headless", "--data-dir", m_dir.string(), "--lang", "en", "--seed", seed, "--start-time",
                 start, "--script", script.string(), "--print-state"},
                0, script.filename().string() + " at " + start);
        return State(run, script.filename().string());
    }
    void UseDir(const std::string& name)
    {
        m_dir = FreshDir(name);
        std::filesystem::create_directories(m_dir);
    }
    static std::filesystem::path Script(const std::string& name) { return ScriptsDir() / name; }
    // Gold as a plain number from the state's normal form.
    static double Gold(const nlohmann::json& state)
    {
        const auto& gold = state.at("gold");
        return gold.at("num").get<double>() * std::pow(1000.0, gold.at("unit").get<int>());
    }

    std::filesystem::path m_dir;
};
} // namespace

// Day one: signed through the video for 50 to 199 diamonds, and the button goes. Later that day it
// stays away and nothing more is paid. The next morning it is back and pays again.
TEST_F(Daily, SignInOnTwoDays)
{
    UseDir("daily_sign");
    const auto first = Play("2026-03-01T09:00:00", Script("daily_sign.txt"));
    EXPECT_EQ(first.at("sign").at("signed"), true) << first;
    EXPECT_EQ(first.at("sign").at("day"), "2026-03-01");
    const int day1 = first.at("diamond").get<int>();
    EXPECT_GE(day1, 50);
    EXPECT_LE(day1, 199);

    const auto later = Play("2026-03-01T18:00:00", Script("daily_sign_settled.txt"));
    EXPECT_EQ(later.at("sign").at("signed"), true);
    EXPECT_EQ(later.at("diamond").get<int>(), day1);

    const auto next = Play("2026-03-02T08:30:00", Script("daily_sign.txt"));
    EXPECT_EQ(next.at("sign").at("day"), "2026-03-02");
    EXPECT_EQ(next.at("sign").at("signed"), true);
    EXPECT_GE(next.at("diamond").get<int>() - day1, 50);
    EXPECT_LE(next.at("diamond").get<int>() - day1, 199);
}

// The box waits three hours, shows its red point, pays 36,000 (one hour of 10 gold a second) after the
// video and starts the next wait of three hours.
TEST_F(Daily, RewardBoxAfterThreeHours)
{
    UseDir("daily_reward_box");
    const auto s = Play("2026-03-01T09:00:00", Script("daily_reward_box.txt"));
    EXPECT_EQ(s.at("rewardBox").at("ready"), false) << s;
    EXPECT_GE(s.at("rewardBox").at("secondsLeft").get<long long>(), 10790);
    EXPECT_LE(s.at("rewardBox").at("secondsLeft").get<long long>(), 10800);
}

// A first run starts the box's wait at 09:00; the player signs in for diamonds, and comes back at
// 11:29:40 to skip the last half hour for 50 of them.
TEST_F(Daily, RewardBoxSpedUpWithSignInDiamonds)
{
    UseDir("daily_reward_speed_up");
    const auto signedIn = Play("2026-03-01T09:00:00", Script("daily_sign.txt"));
    const int diamonds = signedIn.at("diamond").get<int>();
    const auto s = Play("2026-03-01T11:29:40", Script("daily_reward_speed_up.txt"));
    EXPECT_EQ(s.at("diamond").get<int>(), diamonds - 50) << s;
    EXPECT_EQ(s.at("rewardBox").at("ready"), true);
}

// The first gold event of one seeded run, three ways: left open, taken by closing (5 minutes of
// income more than left open), and through the video (20 or 120 minutes more). Each run ends 6 s after
// the event came up, so the three differ only in what was taken.
TEST_F(Daily, GoldEventPaysTheOfferTaken)
{
    UseDir("daily_event_left");
    const auto left = Play("2026-03-01T09:00:00", Script("daily_event_left.txt"));
    ASSERT_GE(left.at("randomEvent").at("eventsThisRun").get<int>(), 1) << left;
    UseDir("daily_event_take");
    const auto taken = Play("2026-03-01T09:00:00", Script("daily_event_take.txt"));
    UseDir("daily_event_ad");
    const auto ad = Play("2026-03-01T09:00:00", Script("daily_event_ad.txt"));

    EXPECT_NEAR(Gold(taken) - Gold(left), 3000.0, 0.5) << "taken:\n" << taken << "\nleft:\n" << left;
    const int adMinutes = ad.at("randomEvent").at("lastAdMinutes").get<int>();
    ASSERT_TRUE(adMinutes == 20 || adMinutes == 120) << ad;
    EXPECT_NEAR(Gold(ad) - Gold(left), adMinutes * 600.0, 0.5) << "ad:\n" << ad << "\nleft:\n" << left;
}

// Thirty taps of the tap bonus in one sitting, across the switch from the first drop (taps 1 to 29)
// to the second (tap 30), one of them doubled by the video; each grants gold or diamonds.
TEST_F(Daily, ThirtyTapsAcrossTheSwitch)
{
    UseDir("daily_qte");
    const std::string tap = ReadFile(Script("daily_qte_tap.txt"));
    std::string script = "wait 0.3\n";
    for (int i = 1; i <= 30; ++i)
        script += i == 15 ? ReadFile(Script("daily_qte_tap_doubled.txt")) : tap;
    script += "quit\n";
    WriteFile(m_dir / "taps.txt", script);
    const auto s = Play("2026-03-01T09:00:00", m_dir / "taps.txt");
    EXPECT_EQ(s.at("qte").at("count"), 30) << s;
    EXPECT_EQ(s.at("qte").at("shown"), false);
    // Thirty drops of gold or diamonds: more than the troupe's own 10 gold a second earned meanwhile,
    // or some diamonds.
    const double income = 10.0 * 30 * 80;
    EXPECT_TRUE(s.at("diamond").get<int>() > 0 || Gold(s) > income) << s;
}

#ifdef TENFOLD_HAS_WINDOW
// Every popup renders in all three languages at the design size.
TEST_F(Daily, Screenshots)
{
    UseDir("daily_screenshots");
    for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    {
        const auto dir = m_dir / lang;
        const auto script =
            CopyScript("daily_screenshots.txt", dir / "shots.txt", {{"${DIR}", dir.string()}});
        const auto box = CopyScript("daily_screenshots_box.txt", dir / "box.txt", {{"${DIR}", dir.string()}});
        std::string err;
        for (const auto& [start, file] :
             {std::pair{"2026-03-01T09:00:00", script}, std::pair{"2026-03-01T12:30:00", box}})
            err += Run({"--headless", "--data-dir", dir.string(), "--lang", lang, "--seed", "5",
                        "--start-time", start, "--script", file.string()},
                       0, "the " + lang + " screenshot script " + file.filename().string())
                       .err;
        for (const std::string shot :
             {"sign", "box_waiting", "qte_button", "qte_reward", "event", "box_ready", "box_result"})
            ExpectDesignPng(dir / (shot + ".png"), lang + " screenshot " + shot + ".png",
                            "\nstderr:\n" + err);
    }
}
#endif
