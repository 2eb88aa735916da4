#include "autoplay/AutoPlayer.h"

#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/boxes/BoxManager.h"
#include "features/events/QteManager.h"
#include "features/invest/InvestManager.h"
#include "features/jitian/JitianManager.h"
#include "features/ranking/RankManager.h"
#include "features/sign/RewardManager.h"
#include "features/sign/SignManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"
#include "services/AdManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Offers looked at for a purchase: they come in price order, so those far behind the first are
// never the best buy.
constexpr std::int32_t OFFERS_CONSIDERED = 10;

// Max is left out because it is not weighed as an offer; Buy switches to it when gold is
// plentiful. The enum value is stored in Choice::levels and cast back there.
constexpr LevelUpType STEPS[] = {LevelUpType::One, LevelUpType::Ten, LevelUpType::Hundred};

// Ad places the player watches, as the screens name them.
constexpr const char* AD_UNLOCK_ROLE = "unlock_role";
constexpr const char* AD_JITIAN_KEEP = "jitian_keep";
constexpr const char* AD_DOUBLE_OFFLINE = "double_offline";

// Turns mantissa and unit into one logarithm, each unit being a factor of 1000: 2.5 with unit 2
// gives 0.398 + 6 = 6.398. This keeps huge values within the range of a double. Zero, negative and
// NaN mantissas give minus infinity; the negated test is what catches NaN.
double Log10(const BigNumber& n)
{
    BigNumber v = n;
    v.ChangeToShowStyle();
    if (!(v.GetNum() > 0.0))
        return -std::numeric_limits<double>::infinity();
    return std::log10(v.GetNum()) + 3.0 * v.GetUnit();
}

} // namespace

// The match is exact and case-sensitive. An unknown name gives an empty result, so the caller
// decides how to report it.
std::optional<AutoPlayer::Policy> AutoPlayer::ParsePolicy(const std::string& name)
{
    if (name == "greedy")
        return Policy::Greedy;
    if (name == "frugal")
        return Policy::Frugal;
    if (name == "idle")
        return Policy::Idle;
    return std::nullopt;
}

const char* AutoPlayer::PolicyName(Policy policy)
{
    switch (policy)
    {
    case Policy::Greedy:
        return "greedy";
    case Policy::Frugal:
        return "frugal";
    case Policy::Idle:
        return "idle";
    }
    return "?";
}

std::optional<AutoPlayer::Sessions> AutoPlayer::ParseSessions(const std::string& name)
{
    if (name == "always")
        return Sessions::Always;
    if (name == "model")
        return Sessions::Model;
    return std::nullopt;
}

const char* AutoPlayer::SessionsName(Sessions sessions)
{
    return sessions == Sessions::Model ? "model" : "always";
}

// Tries the day's starts in order, from 28800 in steps of 5400 up to 82800. A clock of 30000 is
// past the first, so it gives 34200; 83000 is past the last, so it gives 8:00 the next day,
// 115200. The small tolerance lets a clock that is a rounding error past a start still count as
// being on it.
double AutoPlayer::NextModelSession(double clockSeconds)
{
    constexpr double DAY = 86400.0;
    const double midnight = std::floor(clockSeconds / DAY) * DAY;
    for (int i = 0; i < MODEL_SESSIONS_A_DAY; ++i)
    {
        const double start = midnight + MODEL_DAY_START + i * MODEL_SESSION_GAP;
        if (start + 1e-6 >= clockSeconds)
            return start;
    }
    return midnight + DAY + MODEL_DAY_START;
}

// For round-the-clock play m_leaveAt keeps its -1, which OnFrame reads as no end to the visit. The
// idle policy gets an end whatever the sessions setting says.
AutoPlayer::AutoPlayer(const Settings& settings) : m_settings(settings)
{
    if (m_settings.policy == Policy::Idle || m_settings.sessions == Sessions::Model)
        m_leaveAt = VisitLength(true);
}

double AutoPlayer::VisitLength(bool first) const
{
    if (m_settings.policy == Policy::Idle)
        return IDLE_SESSION_SECONDS;
    return first ? MODEL_FIRST_SESSION_SECONDS : MODEL_SESSION_SECONDS;
}

// Converts game time to wall clock time and back. Starting at 8:00 (28800), a first visit that
// ends at game second 1800 is at clock 30600; the next session is at 34200, so the return is at
// game second 5400. The added second keeps a visit that ends exactly on a start from returning at
// once.
double AutoPlayer::NextReturn(double gameSeconds) const
{
    if (m_settings.policy == Policy::Idle)
        return gameSeconds + IDLE_AWAY_SECONDS;
    // A visit that ran past the start of the next one (a long first one) waits for the one after.
    const double clock = m_settings.startSecondOfDay + gameSeconds;
    return NextModelSession(clock + 1.0) - m_settings.startSecondOfDay;
}

void AutoPlayer::OnFrame(double gameSeconds)
{
    if (m_away || gameSeconds + 1e-9 < m_nextLook)
        return;
    m_now = gameSeconds;
    m_adWatched = false;
    Look();
    m_nextLook = gameSeconds + m_settings.everySeconds;
    if (m_leaveAt >= 0.0 && gameSeconds + 1e-9 >= m_leaveAt)
    {
        // The game is closed the way a player closes it: the last login is written with the save.
        MainManager::Instance().Save();
        m_away = true;
        m_leftAt = gameSeconds;
        m_returnAt = NextReturn(gameSeconds);
    }
}

// Only reads the state: repeated calls give the same length until Return clears m_away.
double AutoPlayer::TakeAbsence()
{
    return m_away ? m_returnAt - m_leftAt : 0.0;
}

void AutoPlayer::Return(double gameSeconds)
{
    m_away = false;
    m_now = gameSeconds;
    m_leaveAt = gameSeconds + VisitLength(false);
    m_adWatched = false;
    CollectOfflineGold();
    MainManager::Instance().CheckIsNewDay();
    Look();
    m_nextLook = gameSeconds + m_settings.everySeconds;
}

// The gold is added by one route: through the video's reward if the video is accepted, otherwise
// plainly. The early return keeps it from being added twice.
void AutoPlayer::CollectOfflineGold()
{
    MainManager& wallet = MainManager::Instance();
    wallet.CheckOfflineGold();
    if (!wallet.HasOffLineGold())
        return;
    if (WatchAd(AD_DOUBLE_OFFLINE, [] { MainManager::Instance().AddOffLineGold(true); }))
        return;
    wallet.AddOffLineGold(false);
}

bool AutoPlayer::CanWatchAd() const
{
    return AdsAllowed() && !m_adWatched && AdManager::Instance().IsRewardedReady();
}

// True means the ad service took the request, so callers treat the reward as dealt with and skip
// their fallback. The flag is set only then; a refused video leaves the look free to try another
// place.
bool AutoPlayer::WatchAd(const char* place, std::function<void()> reward)
{
    if (!CanWatchAd() || !AdManager::Instance().ShowRewarded(place, std::move(reward), nullptr))
        return false;
    m_adWatched = true;
    return true;
}

// The order matters. Dailies get the first chance at the look's single video, ahead of prestige
// and role unlocks. Claims and boxes come before the purchases, so whatever they add is available
// to spend, and prestige is decided before gold goes into roles and investments.
void AutoPlayer::Look()
{
    if (!MainManager::Instance().HasInit())
        return;
    TakeDailies();
    ClaimRewards();
    OpenBoxes();
    TakePrestige();
    Unlock();
    BuyFreeUpsides();
    Buy();
}

// Claims are made while the containers are being walked, so a claim must not remove the entry it
// is called on.
void AutoPlayer::ClaimRewards()
{
    for (auto& [id, task] : TaskManager::Instance().GetAllTasks())
        if (task.CanClaim())
            task.Claim();
    RankManager& ranks = RankManager::Instance();
    if (ranks.CanClaim())
        for (const auto& [key, rank] : ranks.GetSystemRank())
            if (rank->CanClaim())
                ranks.CliaimReward(rank->GetRankNum());
}

void AutoPlayer::TakeDailies()
{
    QteManager& tap = QteManager::Instance();
    if (tap.IsShow())
        tap.Claim();
    // Decided before the press, because the panel needs to know which button to use; without a
    // video it is closed instead. The flag is set only when the panel was open and a video was
    // chosen, so a closed panel leaves the video for the sign-in.
    const bool watch = CanWatchAd();
    if (m_settings.pressRandomEvent && m_settings.pressRandomEvent(watch) && watch)
        m_adWatched = true;
    // The sign-in and the timed box pay only after a video.
    if (!SignManager::Instance().HasSigned())
        WatchAd(SignManager::AD_NAME_SIGN, [] { SignManager::Instance().Sign(); });
    if (RewardManager::Instance().CanGetReward())
        WatchAd(RewardManager::AD_NAME_REWARD, [] { RewardManager::Instance().ClaimReward(); });
}

// Held boxes are opened type by type until none is left, one is refused or the press limit is
// reached.
void AutoPlayer::OpenBoxes()
{
    BoxManager& boxes = BoxManager::Instance();
    for (BoxManager::BoxType type : BoxManager::ALL_TYPES)
        for (int i = 0; i < MAX_PRESSES_PER_LOOK && BoxManager::GetBoxItemCount(type) > 0; ++i)
            if (!boxes.UseBox(type, true))
                break;
    if (!SpendsDiamonds())
        return;
    // Diamonds go on the biggest box they pay for; a box bought waits for the next look to open.
    MainManager& wallet = MainManager::Instance();
    // Walks the types from last to first and stops at the first affordable one, so at most one box
    // is bought in a look.
    for (auto it = std::rbegin(BoxManager::ALL_TYPES); it != std::rend(BoxManager::ALL_TYPES); ++it)
        if (wallet.IsDiamondEnough(BoxManager::GetDiamondPrice(*it)))
        {
            boxes.UseBox(*it, false);
            return;
        }
}

void AutoPlayer::TakePrestige()
{
    JitianManager& jitian = JitianManager::Instance();
    if (!jitian.CanJitian())
        return;
    const std::optional<BigNumber> next = jitian.GetNextBuff();
    if (!next)
        return;
    const BigNumber current = jitian.GetCurBuff();
    if (current.IsBiggerThanZero() && (current * 2.0).IsBiggerThan(*next))
        return;
    if (AdsAllowed() && WaitsForKeepVideo())
        return;
    m_videoWaitSince = -1.0;
    jitian.Jitian(false);
}

bool AutoPlayer::WaitsForKeepVideo()
{
    // The video pays at its end and the ad reports not ready while it plays: the plain button is not
    // pressed meanwhile, or the levels it was watched for would be lost.
    if (*m_keepVideo)
    {
        if (m_now < m_keepVideoSince + KEEP_VIDEO_PATIENCE_SECONDS)
            return true;
        *m_keepVideo = false;
        return false;
    }
    if (!CanWatchAd())
    {
        // A video of this look or one still playing: the next looks try again, for a while.
        if (m_videoWaitSince < 0.0)
            m_videoWaitSince = m_now;
        return m_now < m_videoWaitSince + KEEP_VIDEO_PATIENCE_SECONDS;
    }
    m_videoWaitSince = -1.0;
    const std::shared_ptr<bool> playing = m_keepVideo;
    *playing = true;
    m_keepVideoSince = m_now;
    const auto ended = [playing] { *playing = false; };
    const auto kept = [playing]
    {
        *playing = false;
        JitianManager::Instance().Jitian(true);
    };
    // A simulated video pays inside the call, before it returns.
    if (AdManager::Instance().ShowRewarded(AD_JITIAN_KEEP, kept, ended))
    {
        m_adWatched = true;
        return true;
    }
    *playing = false;
    return false;
}

void AutoPlayer::Unlock()
{
    // A new role opens a new income at the price of a few of the last one's levels: always worth it.
    for (const auto& role : MainManager::Instance().GetRoles())
    {
        if (!role->IsLock())
            continue;
        // Asked first, so a look that cannot pay logs no refusal (a line a second is most of a fast run's
        // log and a tenth of its time).
        if (MainManager::Instance().IsGoldEnough(role->GetUnlockGold()) && role->TryUnlock(false))
            continue;
        Role* r = role.get();
        if (r->IsCanAdUnlock())
            WatchAd(AD_UNLOCK_ROLE, [r] { r->TryUnlock(true); });
        return; // the roles open in order
    }
}

void AutoPlayer::BuyFreeUpsides()
{
    // Investments that cut prices or raise the prestige are bought as soon as they are affordable: their
    // gain is not an income this player can weigh, and they never hurt.
    InvestManager& invest = InvestManager::Instance();
    for (int i = 0; i < MAX_PRESSES_PER_LOOK; ++i)
    {
        bool bought = false;
        for (const FreeUpside& offer : FreeUpsides())
            if (MainManager::Instance().IsGoldEnough(offer.price) && invest.TryToInvest(offer.id, true))
            {
                bought = true;
                break;
            }
        if (!bought)
            return;
    }
}

// Makes one purchase at a time and weighs everything again, because each one can change which
// offer is best.
void AutoPlayer::Buy()
{
    MainManager& wallet = MainManager::Instance();
    for (int i = 0; i < MAX_PRESSES_PER_LOOK; ++i)
    {
        // The best buy is waited for when it is not affordable yet, as a player saves up for it.
        const std::optional<Choice> best = BestChoice();
        if (!best)
            return;
        if (!wallet.IsGoldEnough(best->price))
            return;
        // With gold far above the best level step, a player presses the selector's "max" on that role
        // instead of the same step a thousand times.
        LevelUpType step = static_cast<LevelUpType>(best->levels);
        if (best->role && wallet.IsGoldEnough(best->price * PLENTY_FACTOR))
            step = LevelUpType::Max;
        // A null role marks an investment; its levels field is 0, so the step computed above has
        // no meaning and isn't used. A refused purchase ends the look, since the same choice would
        // come up again.
        const bool done = best->role ? best->role->TryLevelUp(step)
                                     : InvestManager::Instance().TryToInvest(best->investId, true);
        if (!done)
            return;
    }
}

// Subtracting logarithms ranks offers just as dividing would: a gain of 20 for 2000 gold gives
// 1.301 - 3.301 = -2. A zero gain or price gives an infinity or NaN, which BestChoice leaves out.
double AutoPlayer::Ratio(const BigNumber& gain, const BigNumber& price)
{
    return Log10(gain) - Log10(price);
}

// The cache is indexed by role type, which must not be negative. The returned reference holds
// until a call for a higher type grows the vector, so finish with one role's offers before asking
// for the next.
const std::vector<AutoPlayer::Choice>& AutoPlayer::OffersOf(Role& role)
{
    const auto type = static_cast<std::size_t>(role.GetRoleType());
    if (m_roleOffers.size() <= type)
        m_roleOffers.resize(type + 1);
    RoleOffers& offers = m_roleOffers[type];
    const BigNumber prestige = BuffManager::Instance().GetPrestigeMultiplier();
    const bool doubleGold = MainManager::Instance().IsDoubleGoldTime();
    // Every input has to match for the stored offers to be reused; anything new that affects a
    // role's income or price must be added here and to the values saved below.
    if (offers.level == role.GetLevel() && offers.buffs == BuffManager::Generation() &&
        offers.doubleGold == doubleGold && offers.prestigeNum == prestige.GetNum() &&
        offers.prestigeUnit == prestige.GetUnit())
        return offers.choices;
    offers.level = role.GetLevel();
    offers.buffs = BuffManager::Generation();
    offers.doubleGold = doubleGold;
    offers.prestigeNum = prestige.GetNum();
    offers.prestigeUnit = prestige.GetUnit();
    offers.choices.clear();

    GameDataManager& data = GameDataManager::GetInstance();
    const BigNumber income = role.GetIncomePerSecond();
    const BigNumber now = data.GetRoleLevelUpData(role.GetRoleType(), role.GetLevel()).m_addGold;
    for (LevelUpType step : STEPS)
    {
        // The price reports how many levels it covers, and that count, not the step's name, sets
        // the level the gain is computed for.
        const RoleLevelUpCost::Price price = role.GetLevelUpPrice(step);
        // 0 at the role's top level: nothing to buy.
        if (price.count <= 0)
            continue;
        const BigNumber after =
            data.GetRoleLevelUpData(role.GetRoleType(), role.GetLevel() + price.count).m_addGold;
        // The role's income grows as its gold per cycle does; every buff on it stays as it is.
        const BigNumber gain = income * (after / now) - income;
        // With an income of 100 and gold per cycle going from 10 to 12, the gain is 100 * 1.2 -
        // 100 = 20.
        offers.choices.push_back(
            {&role, static_cast<std::int32_t>(step), 0, price.gold, Ratio(gain, price.gold)});
    }
    return offers.choices;
}

// Rebuilt when the InvestManager's change counter differs from the one saved at the last build. An
// empty list is kept too, so having nothing to offer doesn't cause a rebuild at each press.
const std::vector<AutoPlayer::InvestOffer>& AutoPlayer::InvestOffers()
{
    if (m_investOffersAt == InvestManager::Changes())
        return m_investOffers;
    m_investOffersAt = InvestManager::Changes();
    m_investOffers.clear();
    MainManager& wallet = MainManager::Instance();
    for (const Invest& offer : InvestManager::Instance().GetNotInvests(OFFERS_CONSIDERED))
    {
        const Buff& buff = offer.GetBuff();
        double factor = 1.0;
        if (buff.GetBuffType() == Buff::BuffType::GoldAdd && buff.GetBigNumber())
            factor = buff.GetBigNumber()->GetDouble();
        else if (buff.GetBuffType() == Buff::BuffType::SpeedAdd)
            factor = buff.GetFloat();
        // Other buff types keep the factor 1 and drop out here, as does NaN. What remains has a
        // positive factor - 1, which BestChoice needs for its logarithm.
        if (!(factor > 1.0))
            continue;
        const Role* target = buff.GetTarget() == Buff::BuffTarget::All
                                 ? nullptr
                                 : wallet.GetRole(static_cast<std::int32_t>(buff.GetTarget()));
        // Null already means every role, so an offer for a role the wallet doesn't have must be
        // skipped; otherwise it would be weighed against the total income.
        if (buff.GetTarget() != Buff::BuffTarget::All && !target)
            continue;
        m_investOffers.push_back({offer.GetId(), offer.GetGold(), factor, target, Log10(offer.GetGold())});
    }
    return m_investOffers;
}

const std::vector<AutoPlayer::FreeUpside>& AutoPlayer::FreeUpsides()
{
    if (m_freeUpsidesAt == InvestManager::Changes())
        return m_freeUpsides;
    m_freeUpsidesAt = InvestManager::Changes();
    m_freeUpsides.clear();
    for (const Invest& offer : InvestManager::Instance().GetNotInvests(OFFERS_CONSIDERED))
    {
        const Buff::BuffType type = offer.GetBuff().GetBuffType();
        if (type == Buff::BuffType::CostReduce || type == Buff::BuffType::JitianAdd)
            m_freeUpsides.push_back({offer.GetId(), offer.GetGold()});
    }
    return m_freeUpsides;
}

const BigNumber& AutoPlayer::TotalIncome()
{
    MainManager& wallet = MainManager::Instance();
    const auto& roles = wallet.GetRoles();
    // Asked once per investment weighed: compared in place, without building the list of levels.
    const bool sameLevels =
        std::equal(roles.begin(), roles.end(), m_totalIncomeLevels.begin(), m_totalIncomeLevels.end(),
                   [](const auto& role, std::int32_t level) { return role->GetLevel() == level; });
    const BigNumber prestige = BuffManager::Instance().GetPrestigeMultiplier();
    const bool doubleGold = wallet.IsDoubleGoldTime();
    if (!sameLevels || m_totalIncomeBuffs != BuffManager::Generation() ||
        m_totalIncomeDoubleGold != doubleGold || m_totalIncomePrestige.GetNum() != prestige.GetNum() ||
        m_totalIncomePrestige.GetUnit() != prestige.GetUnit())
    {
        m_totalIncomeLevels.clear();
        for (const auto& role : roles)
            m_totalIncomeLevels.push_back(role->GetLevel());
        m_totalIncomeBuffs = BuffManager::Generation();
        m_totalIncomeDoubleGold = doubleGold;
        m_totalIncomePrestige = prestige;
        m_totalIncome = wallet.GetIncomePerSecond();
    }
    return m_totalIncome;
}

std::optional<AutoPlayer::Choice> AutoPlayer::BestChoice()
{
    MainManager& wallet = MainManager::Instance();
    std::optional<Choice> best;
    // The comparison is strict, so on a tie the earlier offer stays, which puts roles ahead of
    // investments.
    const auto consider = [&best](Choice c)
    {
        if (std::isfinite(c.gainPerPrice) && (!best || c.gainPerPrice > best->gainPerPrice))
            best = c;
    };
    for (const auto& role : wallet.GetRoles())
    {
        // A role at its top level has no step to sell (every price would say so, at a cost).
        if (role->IsLock() || role->IsMaxLevel())
            continue;
        for (const Choice& choice : OffersOf(*role))
            consider(choice);
    }
    for (const InvestOffer& offer : InvestOffers())
    {
        const BigNumber income = offer.target ? offer.target->GetIncomePerSecond() : TotalIncome();
        // The gain is the part of the income that the factor adds: 100 with a factor of 1.5 gains
        // 50, and at a price of 5000 that gives 1.699 - 3.699 = -2, on the same scale as the level
        // steps. A target that earns nothing gives minus infinity and is passed over.
        consider({nullptr, 0, offer.id, offer.price, Log10(income * (offer.factor - 1.0)) - offer.logPrice});
    }
    return best;
}
