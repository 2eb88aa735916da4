#include "economy/MainManager.h"

#include "core/CommonTools.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "data/Language.h"
#include "economy/BigNumberSum.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utf8.h>

MainManager::~MainManager()
{
    if (EventManager::Exists())
    {
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_SAVE_DONE);
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_SAVE_BEGIN);
    }
    if (UpdatorManager::Exists())
        UpdatorManager::GetInstance().RemoveUpdator(this);
}

void MainManager::Init()
{
    EventManager::GetInstance().RegisterEventReceiver(this, GE_SAVE_DONE);
    EventManager::GetInstance().RegisterEventReceiver(this, GE_SAVE_BEGIN);

    m_gold = SaveDataTools::GetBigNumber(SAVE_KEY_GOLD, 0.0, 0, true);
    m_totalGold = SaveDataTools::GetBigNumber(SAVE_KEY_TOTAL_GOLD, 0.0, 0, true);
    m_diamond = SaveDataTools::GetInt(SAVE_KEY_DIAMOND, 0, 0, std::numeric_limits<std::int32_t>::max());
    m_doubleGoldTime =
        SaveDataTools::GetFloat(SAVE_KEY_DOUBLE_GOLD_TIME, 0.0f, 0.0f, std::numeric_limits<float>::max());
    m_lastDate = SaveDataTools::GetDateTime(SAVE_KEY_LAST_DATE, 0);

    m_roleList.clear();
    for (std::int32_t type = 1; type <= ROLE_COUNT; ++type)
        m_roleList.push_back(std::make_unique<Role>(type, m_roleCardFactory));

    CheckOfflineGold();
    CheckIsNewDay();
    m_init = true;
}

void MainManager::UpdateByTime(float time)
{
    for (const auto& role : m_roleList)
        role->UpdateByTime(time);
    if (m_goldChange)
    {
        m_goldChange = false;
        EventManager::GetInstance().SendEvent(GE_GOLD_CHANGED);
    }
    if (m_doubleGoldTime > 0.0f)
        ChangeDoubleGoldTime(-time, false);
    m_checkNewDayTime += time;
    if (m_checkNewDayTime > CHECK_NEW_DAY_INTERVAL)
    {
        m_checkNewDayTime = 0.0f;
        CheckIsNewDay();
    }
    m_saveTime += time;
    if (m_saveTime >= SAVE_INTERVAL)
    {
        m_saveTime = 0.0f;
        SaveDataTools::Save();
    }
}

void MainManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_SAVE_BEGIN)
        Save();
    else if (e.GetEventType() == GE_SAVE_DONE)
        m_saveTime = 0.0f;
}

void MainManager::Save()
{
    m_gold.SetSaveValue(SAVE_KEY_GOLD);
    m_totalGold.SetSaveValue(SAVE_KEY_TOTAL_GOLD);
    SaveDataTools::SetFloat(SAVE_KEY_DOUBLE_GOLD_TIME, m_doubleGoldTime);
    for (const auto& role : m_roleList)
        role->SetSaveData();
    SetSaveLoginTime();
}

void MainManager::SetSaveLoginTime()
{
    if (!m_hasOffLineGold)
        SaveDataTools::SetLong(SAVE_KEY_LAST_LOGIN, CommonTools::GetNowTimeLong());
}

void MainManager::AddGold(const BigNumber& bigNumber)
{
    BigNumber gold = m_gold;
    BigNumber total = m_totalGold;
    BigNumberSum::Add(gold, bigNumber);
    BigNumberSum::Add(total, bigNumber);
    if (!IsFiniteAmount(bigNumber, gold, total))
        return;
    m_gold = gold;
    m_totalGold = total;
    m_goldChange = true;
}

void MainManager::ReduceGold(const BigNumber& bigNumber)
{
    BigNumber gold = m_gold;
    BigNumberSum::Reduce(gold, bigNumber);
    if (!IsFiniteAmount(bigNumber, gold, gold))
        return;
    m_gold = gold;
    m_goldChange = true;
}

bool MainManager::IsFiniteAmount(const BigNumber& amount, const BigNumber& gold, const BigNumber& total)
{
    // A broken table or bonus can make an amount infinite or NaN; once in the wallet it would block every
    // purchase and reach the save, so the wallet keeps what it had.
    if (std::isfinite(amount.GetNum()) && std::isfinite(gold.GetNum()) && std::isfinite(total.GetNum()))
        return true;
    engine::Log::Error("wallet: refused a gold change of {} at unit {}, which is not finite; the gold stays",
                       amount.GetNum(), amount.GetUnit());
    return false;
}

bool MainManager::IsGoldEnough(const BigNumber& val) const
{
    return m_gold.IsBiggerThan(val);
}

bool MainManager::UseGold(const BigNumber& val)
{
    if (!IsGoldEnough(val))
    {
        engine::Log::Info("gold is not enough!!!");
        return false;
    }
    ReduceGold(val);
    return true;
}

void MainManager::ClearGold()
{
    m_gold = BigNumber();
    m_gold.SetSaveValue(SAVE_KEY_GOLD);
    // The gold label and the affordability covers follow on the next tick, as for any gold change.
    m_goldChange = true;
}

BigNumber MainManager::GetIncomePerSecond() const
{
    BigNumber sum;
    for (const auto& role : m_roleList)
        if (!role->IsLock())
            BigNumberSum::Add(sum, role->GetIncomePerSecond());
    return sum;
}

double MainManager::GetSecondsUntilAffordable(const BigNumber& price) const
{
    if (IsGoldEnough(price))
        return 0.0;
    const BigNumber income = GetIncomePerSecond();
    if (!income.IsBiggerThanZero())
        return std::numeric_limits<double>::infinity();
    BigNumber seconds = price - m_gold;
    seconds.Divide(income);
    const double value = seconds.GetDouble();
    return value < 0.0 ? std::numeric_limits<double>::infinity() : value;
}

double MainManager::GetIncomeShare(std::int32_t roleType) const
{
    const Role* role = GetRole(roleType);
    const BigNumber total = GetIncomePerSecond();
    if (!role || !total.IsBiggerThanZero())
        return 0.0;
    BigNumber share = role->GetIncomePerSecond();
    share.Divide(total);
    const double value = share.GetDouble();
    return value < 0.0 ? 0.0 : std::min(value, 1.0);
}

void MainManager::AddIncomeHours(double hours)
{
    constexpr double SECONDS_PER_HOUR = 3600.0;
    BigNumber gold = GetIncomePerSecond() * SECONDS_PER_HOUR;
    if (hours != 1.0)
        gold = gold * hours;
    AddGold(gold);
}

bool MainManager::ChangeDiamond(std::int32_t val)
{
    const std::int64_t next = static_cast<std::int64_t>(m_diamond) + val;
    if (next < 0)
    {
        engine::Log::Error("diamond is not enough: {} change: {}", m_diamond, val);
        return false;
    }
    m_diamond =
        static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    SaveDataTools::SetInt(SAVE_KEY_DIAMOND, m_diamond);
    EventManager::GetInstance().SendEvent(GE_DIAMOND_CHANGED);
    return true;
}

void MainManager::ChangeDoubleGoldTime(float changeValue, bool save)
{
    if (!std::isfinite(changeValue))
    {
        engine::Log::Error("double-gold time: refused a change of {} seconds", changeValue);
        return;
    }
    const float oldTime = m_doubleGoldTime;
    // Saturates instead of overflowing to infinity.
    const float newTime = std::min(oldTime + changeValue, std::numeric_limits<float>::max());
    if (newTime <= 0.0f)
    {
        m_doubleGoldTime = 0.0f;
        if (oldTime > 0.0f)
            EventManager::GetInstance().SendEvent(GE_DOUBLE_GOLD_STATE_CHANGED);
    }
    else
    {
        m_doubleGoldTime = newTime;
        if (oldTime <= 0.0f)
            EventManager::GetInstance().SendEvent(GE_DOUBLE_GOLD_STATE_CHANGED);
    }
    if (save)
    {
        SaveDataTools::Save();
        if (m_doubleGoldRefresh)
            m_doubleGoldRefresh();
    }
}

void MainManager::CheckOfflineGold()
{
    // Coming back from an ad is not an absence.
    if ((m_isPlayingAd && m_isPlayingAd()) || (m_isBackFromAd && m_isBackFromAd(BACK_FROM_AD_TIME)))
        return;
    const std::int64_t last = SaveDataTools::GetDateTime(SAVE_KEY_LAST_LOGIN, 0);
    if (last < 1)
    {
        m_hasOffLineGold = false;
        return;
    }
    // A last save ahead of the clock (the clock was set back, or a fast run's clock ran ahead of the
    // wall clock) is no absence.
    const std::int64_t s =
        std::max<std::int64_t>(CommonTools::GetTimeSpanSeconds(CommonTools::GetNowTimeLong(), last), 0);
    m_offLineTime = s;
    if (s <= MIN_OFFLINE_SECONDS)
    {
        m_hasOffLineGold = false;
        return;
    }
    m_hasOffLineGold = true;
    const BigNumber r = GetIncomePerSecond();
    m_offLineGold = r * static_cast<double>(s);
    const float d = m_doubleGoldTime;
    if (d > 0.0f)
    {
        if (static_cast<double>(d) > static_cast<double>(s))
        {
            ChangeDoubleGoldTime(-static_cast<float>(s), true);
        }
        else
        {
            ChangeDoubleGoldTime(-d, true);
            // Only the first d seconds of the absence were doubled.
            BigNumberSum::Reduce(m_offLineGold,
                                 (r / 2.0) * (static_cast<double>(s) - static_cast<double>(d)));
        }
    }
}

void MainManager::AddOffLineGold(bool isDouble)
{
    if (!m_hasOffLineGold)
        return;
    m_hasOffLineGold = false;
    if (isDouble)
        m_offLineGold = m_offLineGold * 2.0;
    AddGold(m_offLineGold);
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    SaveDataTools::Save();
}

Role* MainManager::GetRole(std::int32_t roleType) const
{
    if (roleType < 1 || roleType > static_cast<std::int32_t>(m_roleList.size()))
        return nullptr;
    return m_roleList[static_cast<std::size_t>(roleType - 1)].get();
}

std::int32_t MainManager::GetRoleLevel(std::int32_t roleType) const
{
    if (roleType == ALL_ROLES)
    {
        if (m_roleList.empty())
            return 0;
        std::int32_t lowest = m_roleList.front()->GetLevel();
        for (const auto& role : m_roleList)
            lowest = std::min(lowest, std::max(role->GetLevel(), 0));
        return std::max(lowest, 0);
    }
    const Role* role = GetRole(roleType);
    return role ? role->GetLevel() : 0;
}

void MainManager::SetRoleLevelZero()
{
    for (const auto& role : m_roleList)
        role->SetLevelZero();
}

std::string MainManager::GetMasterName() const
{
    if (!SaveDataTools::HasKey(SAVE_KEY_MASTER_NAME))
        return Language::GetContent("newPlayerName");
    const std::string stored = SaveDataTools::GetString(SAVE_KEY_MASTER_NAME, "");
    if (utf8::is_valid(stored))
        return stored;
    // Shown with the broken bytes replaced; the stored name is mended when the player next sets one.
    SaveDataTools::RefuseLoaded(SAVE_KEY_MASTER_NAME, "stored name is not valid UTF-8",
                                "with U+FFFD in place");
    return utf8::replace_invalid(stored);
}

void MainManager::SetMasterName(const std::string& val)
{
    std::string name = val;
    if (!utf8::is_valid(name))
    {
        engine::Log::Warning("player name is not valid UTF-8; the broken bytes are replaced");
        name = utf8::replace_invalid(name);
    }
    SaveDataTools::SetString(SAVE_KEY_MASTER_NAME, name);
    EventManager::GetInstance().SendEvent(GE_MASTER_NAME_CHANGED);
}

void MainManager::CheckIsNewDay()
{
    if (!CommonTools::IsNewDay(m_lastDate))
        return;
    m_lastDate = CommonTools::GetNowTimeDateTime();
    SaveDataTools::SetDateTime(SAVE_KEY_LAST_DATE, m_lastDate);
    EventManager::GetInstance().SendEvent(GE_NEW_DAY);
}
