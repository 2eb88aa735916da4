#pragma once
// The prestige ("jitian") state: the prestige level, the lifetime gold the next prestige needs, the
// cooldown end and the count of prestiges, with the income multiplier they give. The multiplier is 2 % of
// the prestige level per level point, scaled by the JitianAdd buffs; before the first prestige it is 1.
// A prestige needs lifetime gold strictly above the threshold and the 3-hour cooldown run out.

#include "core/BigNumber.h"
#include "core/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>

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
    std::int64_t GetJitianTime() const { return m_jitianTime; }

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

    // Whole seconds until the cooldown ends, truncated; negative once it has passed.
    std::int64_t GetLeftJitianTime() const;
    bool IsTimeEnough() const { return GetLeftJitianTime() <= 0; }
    bool CanJitian() const { return IsGoldEnough() && IsTimeEnough(); }
    void ChangeTime(std::int64_t val);
    void ChangeTimeToNow();
    void ChangeTimeToNext();

    // The prestige: refused (false, nothing changed) unless CanJitian() and a prestige bracket holds the
    // lifetime gold. Otherwise counts it, takes the new level, sets the next threshold (4 × lifetime gold)
    // and the 3-hour cooldown, clears the investments and the wallet gold and, unless keepLevel, puts
    // the roles back to their start and re-opens the battles; then shows the result and posts
    // GE_JITIAN_DONE (its parameter 1 when the levels were kept, else 0). Every write reaches the save in one
    // flush, so a kill leaves the game either before the prestige or after all of it.
    bool Jitian(bool keepLevel);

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
    std::int64_t m_jitianTime = 0;
    std::int32_t m_jitianCount = 0;
    std::function<void()> m_clearInvestments;
    std::function<void()> m_clearBattles;
};
