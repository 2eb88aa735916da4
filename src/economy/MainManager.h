#pragma once
// The player's wallet and the owner of the ten roles: gold, lifetime gold, diamonds and double-gold
// time. Ticks the roles every frame and announces gold changes once a frame; writes its in-memory state
// at every flush of the save store and starts a flush itself after 20 s without one; checks once a
// minute for a new calendar day; computes the gold earned while the game was away.
//
// Sections: life cycle / gold / diamonds / double-gold time / offline gold / roles / player name and
// new day / hooks.

#include "core/BigNumber.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"
#include "economy/Role.h"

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
    static constexpr const char* SAVE_KEY_GOLD = "save_key_gold";
    static constexpr const char* SAVE_KEY_TOTAL_GOLD = "save_key_total_gold";
    static constexpr const char* SAVE_KEY_DIAMOND = "save_key_diamond";
    static constexpr const char* SAVE_KEY_DOUBLE_GOLD_TIME = "save_key_double_gold_time";
    static constexpr const char* SAVE_KEY_LAST_DATE = "save_key_last_date";
    static constexpr const char* SAVE_KEY_LAST_LOGIN = "save_key_last_login";
    static constexpr const char* SAVE_KEY_MASTER_NAME = "masterName";
    static constexpr int ROLE_COUNT = 10;
    static constexpr float SAVE_INTERVAL = 20.0f;
    static constexpr float FIRST_SAVE_TIME = 10.0f; // the first timed flush comes 10 s after start
    static constexpr float CHECK_NEW_DAY_INTERVAL = 60.0f;
    // An absence of this many seconds or less earns nothing.
    static constexpr std::int64_t MIN_OFFLINE_SECONDS = 300;
    static constexpr float BACK_FROM_AD_TIME = 0.2f;
    static constexpr std::int32_t ALL_ROLES = 99;

    ~MainManager() override;

    // --- Life cycle
    // Registers for the save events, loads the wallet, builds the roles, computes offline gold and checks
    // for a new day (GE_NEW_DAY may be sent from here). The composition adds the wallet to the tick driver.
    void Init();
    bool HasInit() const { return m_init; }
    void UpdateByTime(float time) override;
    void OnEvent(GameEvent& e) override;
    // Writes the in-memory state: gold, lifetime gold, double-gold time, the roles' cycle progress and the
    // login time.
    void Save();
    // The login time moves only while no offline gold waits, so an uncollected absence keeps counting.
    void SetSaveLoginTime();

    // --- Gold
    // Read it; do not keep or change it.
    const BigNumber& GetGold() const { return m_gold; }
    BigNumber GetTotalGold() const { return m_totalGold; }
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
    std::int32_t GetDiamond() const { return m_diamond; }
    bool IsDiamondEnough(std::int32_t val) const { return m_diamond >= val; }
    // Adds val (negative to spend). A change that would leave fewer than 0 is refused with a log line
    // (false, nothing changes); an increase past the largest count stops there instead of wrapping.
    bool ChangeDiamond(std::int32_t val);

    // --- Double-gold time
    bool IsDoubleGoldTime() const { return m_doubleGoldTime > 0.0f; }
    float GetDoubleGoldTime() const { return m_doubleGoldTime; }
    // Announces the start and the end of the doubling; with save, flushes and refreshes the main screen.
    void ChangeDoubleGoldTime(float changeValue, bool save);

    // --- Offline gold
    void CheckOfflineGold();
    bool HasOffLineGold() const { return m_hasOffLineGold; }
    const BigNumber& GetOffLineGold() const { return m_offLineGold; }
    std::int64_t GetOffLineTime() const { return m_offLineTime; }
    // Collects the waiting offline gold (doubled after an ad) and flushes. Without offline gold waiting it
    // does nothing, so a second call (ad reward, then the panel's close) never pays twice.
    void AddOffLineGold(bool isDouble);

    // --- Roles
    const std::vector<std::unique_ptr<Role>>& GetRoles() const { return m_roleList; }
    // Null when no role has the type.
    Role* GetRole(std::int32_t roleType) const;
    // For 99, the lowest level of all roles (a locked role counts 0); 0 for a type without a role.
    std::int32_t GetRoleLevel(std::int32_t roleType) const;
    void SetRoleLevelZero();

    // --- Player name and new day
    // A stored name that is not valid UTF-8 comes back with U+FFFD for each broken sequence (logged once).
    std::string GetMasterName() const;
    // Broken UTF-8 is repaired the same way before it is stored.
    void SetMasterName(const std::string& val);
    void CheckIsNewDay();

    // --- Hooks for what comes with the screens and the ads
    // Called after a saved double-gold change, for the main screen's double-gold label.
    void SetDoubleGoldRefresh(std::function<void()> refresh) { m_doubleGoldRefresh = std::move(refresh); }
    // Builds each role's cards; set before Init. Without it the roles have no cards.
    void SetRoleCardFactory(IRoleCard::Factory factory) { m_roleCardFactory = std::move(factory); }
    // A role's battle milestone levels for its panel: the last reached (1 when none) and the next (the
    // last reached when every one is). The battles feature answers; without it a role has none (1, 1).
    using BattleLevels = std::function<std::pair<std::int32_t, std::int32_t>(std::int32_t roleType)>;
    void SetBattleLevels(BattleLevels levels) { m_battleLevels = std::move(levels); }
    std::pair<std::int32_t, std::int32_t> GetBattleLevels(std::int32_t roleType) const
    {
        return m_battleLevels ? m_battleLevels(roleType) : std::pair<std::int32_t, std::int32_t>{1, 1};
    }
    // Whether an ad is on screen, and whether one closed less than `seconds` ago. Without them: no ad.
    void SetAdState(std::function<bool()> isPlayingAd, std::function<bool(float seconds)> isBackFromAd)
    {
        m_isPlayingAd = std::move(isPlayingAd);
        m_isBackFromAd = std::move(isBackFromAd);
    }

private:
    IRoleCard::Factory m_roleCardFactory;
    MainManager() = default;
    static bool IsFiniteAmount(const BigNumber& amount, const BigNumber& gold, const BigNumber& total);

    BigNumber m_gold;
    BigNumber m_totalGold;
    std::int32_t m_diamond = 0;
    std::vector<std::unique_ptr<Role>> m_roleList;
    bool m_goldChange = false;
    float m_doubleGoldTime = 0.0f;
    float m_saveTime = FIRST_SAVE_TIME;
    float m_checkNewDayTime = 0.0f;
    std::int64_t m_lastDate = 0;
    bool m_init = false;
    bool m_hasOffLineGold = false;
    BigNumber m_offLineGold;
    std::int64_t m_offLineTime = 0;

    std::function<void()> m_doubleGoldRefresh;
    BattleLevels m_battleLevels;
    std::function<bool()> m_isPlayingAd;
    std::function<bool(float)> m_isBackFromAd;
};
