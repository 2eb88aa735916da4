#pragma once
// The gold earned while the game was away. Each absence is measured from the login time, which every
// flush (and every measurement) moves to now; an absence of MIN_OFFLINE_SECONDS or less earns nothing,
// and coming back from an ad is no absence at all. An absence left uncollected is kept as its seconds
// (and those of them that double gold already paid for), saved, and the next absence adds to it: the
// time played in between is never counted as time away, and the double-gold time is used up once per
// absence however often the game restarts before it is collected. The seconds are measured on UTC
// ticks (core/SavedMoment.h), so neither a time-zone change nor summer time pays hours.

#include "core/BigNumber.h"
#include "core/SavedMoment.h"

#include <cstdint>
#include <functional>
#include <utility>

class DoubleGold;
class Roster;
class Wallet;

class OfflineEarnings
{
public:
    static constexpr const char* SAVE_KEY_LAST_LOGIN = "save_key_last_login";
    // The uncollected absence: its seconds, and how many of them were doubled.
    static constexpr const char* SAVE_KEY_WAITING_SECONDS = "save_key_offline_seconds";
    static constexpr const char* SAVE_KEY_WAITING_DOUBLED = "save_key_offline_doubled_seconds";
    static constexpr std::int64_t MIN_OFFLINE_SECONDS = 300;
    static constexpr float BACK_FROM_AD_TIME = 0.2f;

    // Reads the login time and the uncollected absence.
    void Load();
    // Adds the absence since the login time to the uncollected one (using up the double-gold time it
    // lasted, saved) and prices the whole at the roster's plain income per second of now, the doubled
    // seconds twice.
    void Check(const Roster& roster, DoubleGold& doubleGold);
    bool Has() const { return m_has; }
    const BigNumber& Gold() const { return m_gold; }
    // The seconds of the waiting gold; with none waiting, those of the last absence measured.
    std::int64_t Seconds() const { return m_has ? m_seconds : m_lastAway; }
    // Pays the waiting gold into the wallet (twice it with isDouble), sends GE_GOLD_REWARDED and flushes.
    // Nothing waiting: nothing happens, so a second call never pays twice.
    void Collect(bool isDouble, Wallet& wallet);
    // At every flush.
    void SaveLoginTime();

    // Whether an ad is on screen, and whether one closed less than `seconds` ago. Without them: no ad.
    void SetAdState(std::function<bool()> isPlayingAd, std::function<bool(float seconds)> isBackFromAd)
    {
        m_isPlayingAd = std::move(isPlayingAd);
        m_isBackFromAd = std::move(isBackFromAd);
    }

private:
    void SaveWaiting() const;

    SavedMoment m_login{SAVE_KEY_LAST_LOGIN};
    bool m_has = false;
    BigNumber m_gold;
    std::int64_t m_seconds = 0;
    std::int64_t m_doubledSeconds = 0;
    std::int64_t m_lastAway = 0;
    std::function<bool()> m_isPlayingAd;
    std::function<bool(float)> m_isBackFromAd;
};
