#pragma once
// The player's state behind one door: the wallet (gold and lifetime gold), the diamonds, the double-gold
// time, the offline gold, the ten roles, and the name and day. Each is a class of its own; this one keeps
// the single interface the game calls, ticks them (the roles, then one GE_GOLD_CHANGED a frame, the
// double-gold time, the once-a-minute day check) and makes them write their state at every flush
// (GE_SAVE_BEGIN). The timed flush itself is the save store's (core/SaveTimer.h).
//
// Sections: life cycle / gold / diamonds / double-gold time / offline gold / roles / player name and
// new day / hooks.

#include "core/BigNumber.h"
#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"
#include "economy/Diamonds.h"
#include "economy/DoubleGold.h"
#include "economy/OfflineEarnings.h"
#include "economy/PlayerRecord.h"
#include "economy/Role.h"
#include "economy/Roster.h"
#include "economy/Wallet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MainManager : public Singleton<MainManager>, public IUpdator, public IEventReceiver
{
    friend class Singleton<MainManager>;

public:
    static constexpr const char* SAVE_KEY_GOLD = Wallet::SAVE_KEY_GOLD;
    static constexpr const char* SAVE_KEY_TOTAL_GOLD = Wallet::SAVE_KEY_TOTAL_GOLD;
    static constexpr const char* SAVE_KEY_DIAMOND = Diamonds::SAVE_KEY_DIAMOND;
    static constexpr const char* SAVE_KEY_DOUBLE_GOLD_TIME = DoubleGold::SAVE_KEY_DOUBLE_GOLD_TIME;
    static constexpr const char* SAVE_KEY_LAST_DATE = PlayerRecord::SAVE_KEY_LAST_DATE;
    static constexpr const char* SAVE_KEY_LAST_LOGIN = OfflineEarnings::SAVE_KEY_LAST_LOGIN;
    static constexpr const char* SAVE_KEY_MASTER_NAME = PlayerRecord::SAVE_KEY_MASTER_NAME;
    static constexpr int ROLE_COUNT = Roster::ROLE_COUNT;
    static constexpr float CHECK_NEW_DAY_INTERVAL = PlayerRecord::CHECK_NEW_DAY_INTERVAL;
    static constexpr std::int64_t MIN_OFFLINE_SECONDS = OfflineEarnings::MIN_OFFLINE_SECONDS;
    static constexpr float BACK_FROM_AD_TIME = OfflineEarnings::BACK_FROM_AD_TIME;
    static constexpr std::int32_t ALL_ROLES = Roster::ALL_ROLES;

    ~MainManager() override;

    // --- Life cycle
    // Listens for GE_SAVE_BEGIN, loads the wallet, builds the roles, computes offline gold and checks
    // for a new day (GE_NEW_DAY may be sent from here). The composition adds the wallet to the tick driver.
    void Init();
    bool HasInit() const { return m_init; }
    void UpdateByTime(float time) override;
    void OnEvent(GameEvent& e) override;
    // Writes the in-memory state: gold, lifetime gold, double-gold time, the roles' cycle progress and the
    // login time.
    void Save();
    // Moves the login time to now; an uncollected absence is kept apart (OfflineEarnings).
    void SetSaveLoginTime();

    // --- Gold
    // Read it; do not keep or change it.
    const BigNumber& GetGold() const { return m_wallet.Gold(); }
    BigNumber GetTotalGold() const { return m_wallet.Total(); }
    void AddGold(const BigNumber& bigNumber);
    void ReduceGold(const BigNumber& bigNumber);
    // Strictly more gold than val: an amount equal to the gold is not enough.
    bool IsGoldEnough(const BigNumber& val) const;
    // AddGold and ReduceGold refuse (with a log line) an amount that is not finite or would make the gold
    // so, so the wallet and the save only ever hold finite gold.
    // Pays val, or logs "gold is not enough!!!" and changes nothing.
    bool UseGold(const BigNumber& val);
    // The prestige reset: gold 0, written at once. The lifetime total stays.
    void ClearGold();
    // Σ over the roles of Role::GetIncomePerSecond. Not normalised.
    BigNumber GetIncomePerSecond() const;
    // Seconds of the current income until the wallet holds `price`: 0 when it already does, infinity
    // with no income (or beyond what a double holds).
    double GetSecondsUntilAffordable(const BigNumber& price) const;
    // A role's part of the income per second, 0 to 1; 0 with no income or for a role that is not one.
    double GetIncomeShare(std::int32_t roleType) const;
    // Free gold: `hours` of the current income (the main screen's time buttons). One hour's income is
    // multiplied by the hours, so eight hours add exactly eight times what one hour adds.
    void AddIncomeHours(double hours);

    // --- Diamonds
    std::int32_t GetDiamond() const { return m_diamonds.Count(); }
    bool IsDiamondEnough(std::int32_t val) const { return m_diamonds.IsEnough(val); }
    // Adds val (negative to spend). A change that would leave fewer than 0 is refused with a log line
    // (false, nothing changes); an increase past the largest count stops there instead of wrapping.
    bool ChangeDiamond(std::int32_t val);

    // --- Double-gold time
    bool IsDoubleGoldTime() const { return m_doubleGold.IsOn(); }
    float GetDoubleGoldTime() const { return m_doubleGold.Seconds(); }
    // Announces the start and the end of the doubling; with save, flushes and sends
    // GE_DOUBLE_GOLD_TIME_SAVED.
    void ChangeDoubleGoldTime(float changeValue, bool save);

    // --- Offline gold
    void CheckOfflineGold();
    bool HasOffLineGold() const { return m_offline.Has(); }
    const BigNumber& GetOffLineGold() const { return m_offline.Gold(); }
    std::int64_t GetOffLineTime() const { return m_offline.Seconds(); }
    // Collects the waiting offline gold (doubled after an ad) and flushes. Without offline gold waiting it
    // does nothing, so a second call (ad reward, then the panel's close) never pays twice.
    void AddOffLineGold(bool isDouble);

    // --- Roles
    const std::vector<std::unique_ptr<Role>>& GetRoles() const { return m_roster.Roles(); }
    // Null when no role has the type.
    Role* GetRole(std::int32_t roleType) const { return m_roster.Get(roleType); }
    // For 99, the lowest level of all roles (a locked role counts 0); 0 for a type without a role.
    std::int32_t GetRoleLevel(std::int32_t roleType) const { return m_roster.Level(roleType); }
    void SetRoleLevelZero() { m_roster.SetLevelZero(); }

    // --- Player name and new day
    // A stored name that is not valid UTF-8 comes back with U+FFFD for each broken sequence (logged once).
    std::string GetMasterName() const;
    // Broken UTF-8 is repaired the same way before it is stored.
    void SetMasterName(const std::string& val);
    void CheckIsNewDay();

    // --- Hooks for what comes with the screens and the ads
    // Builds each role's cards; set before Init. Without it the roles have no cards.
    void SetRoleCardFactory(IRoleCard::Factory factory) { m_roleCardFactory = std::move(factory); }
    // Whether an ad is on screen, and whether one closed less than `seconds` ago. Without them: no ad.
    void SetAdState(std::function<bool()> isPlayingAd, std::function<bool(float seconds)> isBackFromAd)
    {
        m_offline.SetAdState(std::move(isPlayingAd), std::move(isBackFromAd));
    }

private:
    MainManager() = default;

    Wallet m_wallet;
    Diamonds m_diamonds;
    DoubleGold m_doubleGold;
    OfflineEarnings m_offline;
    Roster m_roster;
    PlayerRecord m_record;
    bool m_init = false;
    EventSubscription m_events;

    IRoleCard::Factory m_roleCardFactory;
};
