#pragma once
// The prestige ("jitian") state: the prestige level, the lifetime gold the next prestige needs, the
// cooldown end and the count of prestiges, with the income multiplier they give. The multiplier is 2 % of
// the prestige level per level point, scaled by the JitianAdd buffs; before the first prestige it is 1.
// A prestige needs lifetime gold strictly above the threshold and the 3-hour cooldown run out.

#include "core/BigNumber.h"
#include "core/SavedMoment.h"
#include "core/Singleton.h"
#include "features/jitian/PrestigeHistory.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class JitianManager : public Singleton<JitianManager>
{
    friend class Singleton<JitianManager>;

public:
    static constexpr const char* SAVE_KEY_SL = "save_key_sl";
    static constexpr const char* SAVE_KEY_JITIAN_NEED_GOLD = "save_key_jitian_need_gold";
    static constexpr const char* SAVE_KEY_JITIAN_TIME = "save_key_jitian_time";
    static constexpr const char* SAVE_KEY_JITIAN_COUNT = "save_key_jitian_count";
    static constexpr std::int64_t JITIAN_COOLDOWN_TICKS = 108000000000; // 3 hours
    static constexpr float BUFF_PER_SL = 0.02f;
    static constexpr double NEED_GOLD_FACTOR = 4.0;

    // Loads the state; an absent cooldown end is "now" (not written back), so the first prestige
    // waits for gold only.
    void Init();

    // Lifetime gold strictly above the threshold.
    bool IsGoldEnough() const;
    const BigNumber& GetCurSl() const { return m_sl; }
    BigNumber GetNeedGold() const { return m_needGold; }
    std::int32_t GetJitianCount() const { return m_jitianCount; }
    std::int64_t GetJitianTime() const { return m_jitianTime.Local(); }

    // The multiplier of the current level, computed on first use.
    BigNumber GetCurBuff();
    // Recomputes the multiplier; the buff manager calls it when a JitianAdd buff changes.
    void CalculateCurBuff();
    // 1 for a level not above 0; otherwise sl × (JitianAdd total × 0.02).
    BigNumber GetBuffValue(const BigNumber& sl) const;
    // The level a prestige would give now; nothing when no bracket of the prestige table holds the
    // lifetime gold (the screens then show no next level).
    std::optional<BigNumber> GetNextSl() const;
    std::optional<BigNumber> GetNextBuff() const;
    // What the next prestige would change: the level it adds (next − current) and the factor the
    // multiplier grows by (next multiplier ÷ current). Nothing without a next level.
    std::optional<BigNumber> GetChangeSl() const;
    std::optional<BigNumber> GetChangeBuff();

    // Whole seconds until the cooldown ends, truncated; negative once it has passed. A cooldown never
    // ends more than its own length from now: one started while the clock was ahead (ten years, say)
    // is shortened to that, and saved so, once the clock is back.
    std::int64_t GetLeftJitianTime();
    bool IsTimeEnough() { return GetLeftJitianTime() <= 0; }
    // A bracket of the prestige table holds the lifetime gold. Past the table's last bracket none does:
    // the top, where no prestige can be computed until the table goes on.
    bool HasBracket() const { return GetNextSl().has_value(); }
    // All three conditions: what the red point, the panel's button and Jitian() follow.
    bool CanJitian() { return IsGoldEnough() && HasBracket() && IsTimeEnough(); }
    // Why a prestige would be refused now, as the language key of the tip the screens show:
    // "jitianAtTop" (no bracket; more gold does not help, so it comes first), "jitianGoldNotEnough",
    // "jitianTimeNotReady". Nothing when it would go ahead.
    std::optional<std::string> GetRefusalKey();
    void ChangeTime(std::int64_t val);
    void ChangeTimeToNow();
    void ChangeTimeToNext();

    // The prestige: refused (false, nothing changed, a log line) unless CanJitian(). Otherwise counts it,
    // takes the new level, sets the next threshold (4 × lifetime gold) and the 3-hour cooldown, clears the
    // investments and the wallet gold and, unless keepLevel, puts the roles back to their start and re-opens
    // the battles; then shows the result and posts GE_JITIAN_DONE (its parameter 1 when the levels were kept,
    // else 0). Every write reaches the save in one flush, so a kill leaves the game either before the
    // prestige or after all of it.
    bool Jitian(bool keepLevel);
    // The last prestiges, newest first; each prestige adds its entry in the same flush.
    const PrestigeHistory& GetHistory() const { return m_history; }

    // What a prestige clears in the features beside this one; the game's composition installs them.
    void SetClearSteps(std::function<void()> clearInvestments, std::function<void()> clearBattles)
    {
        m_clearInvestments = std::move(clearInvestments);
        m_clearBattles = std::move(clearBattles);
    }

private:
    // Keeps the multiplier and hands it to the buff manager, which the roles read.
    void SetCurBuff(const BigNumber& buff);
    JitianManager() = default;

    BigNumber m_sl;
    BigNumber m_needGold = BigNumber(10.0, 9);
    std::optional<BigNumber> m_curBuff;
    // The end of the cooldown, measured on UTC ticks so a zone change does not shorten it.
    SavedMoment m_jitianTime{SAVE_KEY_JITIAN_TIME};
    std::int32_t m_jitianCount = 0;
    std::function<void()> m_clearInvestments;
    std::function<void()> m_clearBattles;
    PrestigeHistory m_history;
};
