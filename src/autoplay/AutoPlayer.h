#pragma once
// A scripted player for pacing runs: it plays through the same manager calls the screens make on a
// press, at a human pace, and never touches a rule itself. Game drives it between frames of a fast
// headless run; PacingReport writes down what it reached.
//
//   greedy  buys the best income gain per gold; prestige once the next multiplier is twice the current
//   frugal  buys as greedy does, never watches an ad, never spends a diamond
//   idle    opens the game once every 8 hours: collects the offline gold, buys, leaves
//
// Greedy and frugal play round the clock, or on the sessions of the pacing model: 30 minutes at first,
// then 10 minutes at 8:00 and every 90 minutes after it up to 23:00, asleep from midnight to 8:00.

#include "core/BigNumber.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Role;

class AutoPlayer
{
public:
    enum class Policy
    {
        Greedy,
        Frugal,
        Idle,
    };

    // When the game is open, for greedy and frugal; idle keeps its own visits.
    enum class Sessions
    {
        Always,
        Model,
    };

    struct Settings
    {
        Policy policy = Policy::Greedy;
        // Game seconds between two looks at the game while it is open.
        double everySeconds = 1.0;
        // Only where the policy allows them: frugal never watches one.
        bool ads = true;
        Sessions sessions = Sessions::Always;
        // Local time of day at game second 0, in seconds after midnight: the model's sessions follow
        // the clock on the wall.
        double startSecondOfDay = 0.0;
        // Presses the random event panel's ad button (true) or its close button (false); false when the
        // panel is not open. The panel is a screen, so the program that has the screens installs it.
        std::function<bool(bool watchAd)> pressRandomEvent;
    };

    static std::optional<Policy> ParsePolicy(const std::string& name);
    static const char* PolicyName(Policy policy);
    static std::optional<Sessions> ParseSessions(const std::string& name);
    static const char* SessionsName(Sessions sessions);

    // The idle player's time away between two sessions, and how long a session stays open (long
    // enough for the timed checks of titles, tasks and the new day to run once).
    static constexpr double IDLE_AWAY_SECONDS = 8.0 * 3600.0;
    static constexpr double IDLE_SESSION_SECONDS = 60.0;
    static constexpr double MODEL_FIRST_SESSION_SECONDS = 30.0 * 60.0;
    static constexpr double MODEL_SESSION_SECONDS = 10.0 * 60.0;
    static constexpr double MODEL_DAY_START = 8.0 * 3600.0;
    static constexpr double MODEL_SESSION_GAP = 90.0 * 60.0;
    static constexpr int MODEL_SESSIONS_A_DAY = 11; // 8:00 to 23:00
    // The start of the first model session at `clockSeconds` or after it (both counted from a midnight).
    static double NextModelSession(double clockSeconds);
    // A safety stop for one look: nobody presses a thousand buttons in a second.
    static constexpr int MAX_PRESSES_PER_LOOK = 1000;
    // Gold this many times the best level step's price buys the role's "max" step instead.
    static constexpr double PLENTY_FACTOR = 1000.0;
    // A keep video that neither paid nor failed in this long (closed early) is given up on.
    static constexpr double KEEP_VIDEO_PATIENCE_SECONDS = 30.0;

    explicit AutoPlayer(const Settings& settings);

    // Called before each frame with the game seconds played so far; looks at the game when a look is due.
    void OnFrame(double gameSeconds);
    // Seconds the player is away from now on (the game is closed meanwhile: no frames run); 0 while it
    // plays or always plays. The caller moves the clock on by that much and then calls Return.
    double TakeAbsence();
    // Back after an absence: what the game does on start (the offline gold), then a look.
    void Return(double gameSeconds);

    // One look: everything the policy presses at this moment.
    void Look();

    bool AdsAllowed() const { return m_settings.ads && m_settings.policy != Policy::Frugal; }
    bool SpendsDiamonds() const { return m_settings.policy != Policy::Frugal; }

private:
    struct Choice
    {
        Role* role = nullptr;      // a level-up of this role ...
        std::int32_t levels = 0;   // ... by this step
        std::int32_t investId = 0; // or this investment
        BigNumber price;
        double gainPerPrice = 0.0; // income per second won per gold spent (log-free ratio, may be tiny)
    };

    // One video a look: the ad service pays one reward at a time, so a second would replace the first.
    bool CanWatchAd() const;
    bool WatchAd(const char* place, std::function<void()> reward);
    // The prestige with kept levels: true while its video plays (or has just started) or while a video in
    // the way may still end; false when the plain prestige is the one to press.
    bool WaitsForKeepVideo();
    // Where the current visit ends and, once it has, where the next begins.
    double VisitLength(bool first) const;
    double NextReturn(double gameSeconds) const;
    void CollectOfflineGold();
    void ClaimRewards();
    // Sign-in, the timed reward box, the tap bonus and the random event: what comes and goes by itself.
    void TakeDailies();
    void OpenBoxes();
    void Unlock();
    void TakePrestige();
    void Buy();
    void BuyFreeUpsides();
    std::optional<Choice> BestChoice();
    static double Ratio(const BigNumber& gain, const BigNumber& price);

    // A role's level steps as BestChoice weighs them, kept while nothing they are computed from has
    // changed (the level, the buffs, double gold, the prestige multiplier): the player weighs every
    // role at each press, and most presses change one role only.
    struct RoleOffers
    {
        std::int32_t level = -1;
        std::uint64_t buffs = 0;
        bool doubleGold = false;
        double prestigeNum = 0.0;
        std::int32_t prestigeUnit = 0;
        std::vector<Choice> choices;
    };
    const std::vector<Choice>& OffersOf(Role& role);
    // The investments BestChoice weighs, with what does not change until one is bought: the factor on
    // income, the role it raises (null for every role) and the log of the price.
    struct InvestOffer
    {
        std::int32_t id = 0;
        BigNumber price;
        double factor = 1.0;
        const Role* target = nullptr;
        double logPrice = 0.0;
    };
    const std::vector<InvestOffer>& InvestOffers();
    // The price cuts and prestige raises among the open investments, in table order, with their prices:
    // they stay until one is bought.
    struct FreeUpside
    {
        std::int32_t id = 0;
        BigNumber price;
    };
    const std::vector<FreeUpside>& FreeUpsides();
    // The wallet's income, kept while the role levels and everything OffersOf watches stay.
    const BigNumber& TotalIncome();

    Settings m_settings;
    std::vector<RoleOffers> m_roleOffers;
    std::uint64_t m_investOffersAt = 0;
    std::vector<InvestOffer> m_investOffers;
    std::uint64_t m_freeUpsidesAt = 0;
    std::vector<FreeUpside> m_freeUpsides;
    std::vector<std::int32_t> m_totalIncomeLevels;
    std::uint64_t m_totalIncomeBuffs = 0;
    bool m_totalIncomeDoubleGold = false;
    BigNumber m_totalIncomePrestige;
    BigNumber m_totalIncome;
    double m_nextLook = 0.0;
    // Game seconds of the end of the current visit (-1: never leaves) and of the next return.
    double m_leaveAt = -1.0;
    double m_returnAt = 0.0;
    double m_leftAt = 0.0;
    bool m_away = false;
    bool m_adWatched = false;
    // A keep video is playing (shared with its callbacks, which may outlive a look); since when.
    std::shared_ptr<bool> m_keepVideo = std::make_shared<bool>(false);
    double m_keepVideoSince = 0.0;
    // Since when a prestige waits for a video to become ready; below 0 when none waits.
    double m_videoWaitSince = -1.0;
    double m_now = 0.0;
};
