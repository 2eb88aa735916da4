/*
 * Turns lifetime gold into a prestige level, and that level into the income multiplier handed to
 * the buff manager. GetNextSl works out the level from the bracket table, GetBuffValue converts
 * it, and the GetNext and GetChange methods preview the outcome without changing the level. Jitian
 * checks bracket, gold and cooldown, then replaces the level, runs the installed clear steps and
 * recomputes the multiplier. Init has to load the level first, since the multiplier is derived
 * from it and not saved here.
 */
#include "features/jitian/JitianManager.h"

#include "core/CommonTools.h"
#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/Buff.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>

void JitianManager::Init()
{
    m_sl = SaveDataTools::GetBigNumber(SAVE_KEY_SL, 0.0, 0, true);
    m_needGold = SaveDataTools::GetBigNumber(SAVE_KEY_JITIAN_NEED_GOLD, 10.0, 9, true);
    // Ticks, so outside the date-time range the default applies.
    m_jitianTime.Load(CommonTools::GetNowTimeLong());
    // The upper bound stops one short of the largest int32, which leaves room for the next
    // prestige to add one.
    m_jitianCount =
        SaveDataTools::GetInt(SAVE_KEY_JITIAN_COUNT, 0, 0, std::numeric_limits<std::int32_t>::max() - 1);
    SetCurBuff(GetBuffValue(m_sl));
    // A save from before the history: its run began at the last prestige (the cooldown end tells
    // when), else now.
    const std::int64_t now = CommonTools::GetNowTimeLong();
    // An end of 15:00 puts the last prestige at 12:00; the minimum keeps that start from lying in
    // the future when the end was set by a clock running ahead.
    m_history.Load(m_jitianCount > 0 ? std::min(now, m_jitianTime.Local() - JITIAN_COOLDOWN_TICKS) : now);
}

bool JitianManager::IsGoldEnough() const
{
    return MainManager::Instance().GetTotalGold().IsBiggerThan(m_needGold);
}

BigNumber JitianManager::GetCurBuff()
{
    if (!m_curBuff)
        SetCurBuff(GetBuffValue(m_sl));
    return *m_curBuff;
}

void JitianManager::CalculateCurBuff()
{
    SetCurBuff(GetBuffValue(m_sl));
}

void JitianManager::SetCurBuff(const BigNumber& buff)
{
    m_curBuff = buff;
    // The roles read the multiplier from the buff manager on every tick.
    BuffManager::Instance().SetPrestigeMultiplier(buff);
}

BigNumber JitianManager::GetBuffValue(const BigNumber& sl) const
{
    // Without a level the product would be 0 and wipe out the income, so the neutral factor 1 is
    // returned.
    if (!sl.IsBiggerThanZero())
        return BigNumber(1.0, 0);
    const float f =
        BuffManager::Instance().GetTotalBuff(Buff::BuffType::JitianAdd, Buff::BuffTarget::Unknown).GetFloat();
    // With a JitianAdd total of 1.5 the factor is 0.03, so level 200 gives a multiplier of 6.
    const float factor = f * BUFF_PER_SL;
    return sl * static_cast<double>(factor);
}

std::optional<BigNumber> JitianManager::GetNextSl() const
{
    const BigNumber total = MainManager::Instance().GetTotalGold();
    const dataconfig::REBORN_DATA* row = GameDataManager::GetInstance().GetJitianData(total);
    if (!row)
        return std::nullopt;
    const BigNumber min = BigNumber::GetBigNumber(row->IncomeMinParam(), row->IncomeMinZeroNum());
    const BigNumber max = BigNumber::GetBigNumber(row->IncomeMaxParam(), row->IncomeMaxZeroNum());
    const BigNumber experience = BigNumber::GetBigNumber(row->ExperienceParam(), row->ExperienceZeroNum());
    const BigNumber revise = BigNumber::GetBigNumber(row->ReviseParam(), row->ReviseZeroNum());
    // Linear interpolation inside the bracket: with min 100, max 300 and lifetime gold 150,
    // reached / span is 0.25, so the level is a quarter of experience plus revise.
    const BigNumber reached = total - min;
    const BigNumber span = max - min;
    return reached / span * experience + revise;
}

std::optional<BigNumber> JitianManager::GetNextBuff() const
{
    const std::optional<BigNumber> sl = GetNextSl();
    if (!sl)
        return std::nullopt;
    // Uses the JitianAdd total as it stands now; Jitian computes the multiplier afresh after its
    // clear steps.
    return GetBuffValue(*sl);
}

std::optional<BigNumber> JitianManager::GetChangeSl() const
{
    const std::optional<BigNumber> next = GetNextSl();
    if (!next)
        return std::nullopt;
    // The table gives the whole new level, not an increment: next 500 with current 200 is a change
    // of 300.
    return *next - m_sl;
}

std::optional<BigNumber> JitianManager::GetChangeBuff()
{
    const std::optional<BigNumber> next = GetNextBuff();
    if (!next)
        return std::nullopt;
    return *next / GetCurBuff();
}

// This query can write: an end too far ahead is replaced before the seconds are read, so
// IsTimeEnough, CanJitian and GetRefusalKey can move the cooldown too.
std::int64_t JitianManager::GetLeftJitianTime()
{
    if (m_jitianTime.TicksUntil() > JITIAN_COOLDOWN_TICKS)
    {
        engine::Log::Warning("prestige: the clock went back; the cooldown is shortened to three hours");
        ChangeTimeToNext();
    }
    return m_jitianTime.SecondsUntil();
}

void JitianManager::ChangeTime(std::int64_t val)
{
    m_jitianTime.SetLocal(val);
}

void JitianManager::ChangeTimeToNow()
{
    ChangeTime(CommonTools::GetNowTimeLong());
}

void JitianManager::ChangeTimeToNext()
{
    ChangeTime(CommonTools::GetNowTimeLong() + JITIAN_COOLDOWN_TICKS);
}

std::optional<std::string> JitianManager::GetRefusalKey()
{
    if (!HasBracket())
        return "jitianAtTop";
    if (!IsGoldEnough())
        return "jitianGoldNotEnough";
    if (!IsTimeEnough())
        return "jitianTimeNotReady";
    return std::nullopt;
}

bool JitianManager::Jitian(bool keepLevel)
{
    const std::optional<BigNumber> nextSl = GetNextSl();
    if (!nextSl)
    {
        engine::Log::Warning("Jitian: no prestige bracket holds the lifetime gold {}; refused",
                             MainManager::Instance().GetTotalGold().ToString());
        return false;
    }
    if (!IsGoldEnough() || !IsTimeEnough())
        return false;

    {
        // Everything below reaches the save in one transaction, flushed when this scope ends.
        SaveDataTools::OneFlush oneFlush;
        MainManager& wallet = MainManager::Instance();
        const BigNumber slBefore = m_sl;
        // Read before m_sl changes, because GetCurBuff computes from m_sl when no multiplier is
        // kept yet.
        const BigNumber buffBefore = GetCurBuff();
        ++m_jitianCount;
        SaveDataTools::SetInt(SAVE_KEY_JITIAN_COUNT, m_jitianCount);
        m_sl = *nextSl;
        m_sl.SetSaveValue(SAVE_KEY_SL);
        m_needGold = wallet.GetTotalGold() * NEED_GOLD_FACTOR;
        m_needGold.SetSaveValue(SAVE_KEY_JITIAN_NEED_GOLD);
        ChangeTimeToNext();
        // Calling an empty std::function throws, so a clear step that was not installed is
        // skipped.
        if (m_clearInvestments)
            m_clearInvestments();
        wallet.ClearGold();
        if (!keepLevel)
        {
            // The battle lists are rebuilt from the levels, so the levels go first.
            wallet.SetRoleLevelZero();
            if (m_clearBattles)
                m_clearBattles();
        }
        // Comes after the level change and the clear steps, so the multiplier reflects the new
        // level and whichever JitianAdd buffs remain. The history entry and the dialog below both
        // read the value it stores.
        CalculateCurBuff();
        m_history.Add(CommonTools::GetNowTimeLong(), m_sl - slBefore, buffBefore, *m_curBuff);
    }

    // Shown and posted after the flush scope has closed, so the dialog and the event's receivers
    // meet a finished prestige that has already gone to the save.
    DialogGate::ShowJitianComplete(DialogGate::JitianComplete{m_sl, *m_curBuff});
    GameEvent done;
    done.AddParamData(keepLevel ? 1 : 0);
    EventManager::GetInstance().PostEvent(GE_JITIAN_DONE, done);
    return true;
}
