#pragma once
// The gold earned while the game was away. The absence is measured from the login time, which every
// flush moves to now unless offline gold is waiting: an absence left uncollected keeps counting from
// the last save before it. An absence of MIN_OFFLINE_SECONDS or less earns nothing; coming back from
// an ad is no absence at all.

#include "core/BigNumber.h"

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
    static constexpr std::int64_t MIN_OFFLINE_SECONDS = 300;
    static constexpr float BACK_FROM_AD_TIME = 0.2f;

    // The absence since the login time, paid at the roster's income per second of now (doubled for as
    // long as the double-gold time lasted, which the absence uses up and saves).
    void Check(const Roster& roster, DoubleGold& doubleGold);
    bool Has() const { return m_has; }
    const BigNumber& Gold() const { return m_gold; }
    std::int64_t Seconds() const { return m_seconds; }
    // Pays the waiting gold into the wallet (twice it with isDouble), sends GE_GOLD_REWARDED and flushes.
    // Nothing waiting: nothing happens, so a second call never pays twice.
    void Collect(bool isDouble, Wallet& wallet);
    // At every flush.
    void SaveLoginTime() const;

    // Whether an ad is on screen, and whether one closed less than `seconds` ago. Without them: no ad.
    void SetAdState(std::function<bool()> isPlayingAd, std::function<bool(float seconds)> isBackFromAd)
    {
        m_isPlayingAd = std::move(isPlayingAd);
        m_isBackFromAd = std::move(isBackFromAd);
    }

private:
    bool m_has = false;
    BigNumber m_gold;
    std::int64_t m_seconds = 0;
    std::function<bool()> m_isPlayingAd;
    std::function<bool(float)> m_isBackFromAd;
};
