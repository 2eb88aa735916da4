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

MainManager::~MainManager()
{
    if (EventManager::Exists())
    {
        EventManager::Instance().UnRegisterEventReceiver(this, GE_SAVE_DONE);
        EventManager::Instance().UnRegisterEventReceiver(this, GE_SAVE_BEGIN);
    }
    if (UpdatorManager::Exists())
        UpdatorManager::Instance().RemoveUpdator(this);
}

void MainManager::Init()
{
    EventManager::Instance().RegisterEventReceiver(this, GE_SAVE_DONE);
    EventManager::Instance().RegisterEventReceiver(this, GE_SAVE_BEGIN);

    m_gold.Load(SAVE_KEY_GOLD, 0.0, 0);
    m_totalGold.Load(SAVE_KEY_TOTAL_GOLD, 0.0, 0);
    m_diamond = SaveDataTools::GetInt(SAVE_KEY_DIAMOND, 0);
    m_doubleGoldTime = std::max(SaveDataTools::GetFloat(SAVE_KEY_DOUBLE_GOLD_TIME, 0.0f), 0.0f);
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
        EventManager::Instance().SendEvent(GE_GOLD_CHANGED);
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
    BigNumberSum::Add(m_gold, bigNumber);
    BigNumberSum::Add(m_totalGold, bigNumber);
    m_goldChange = true;
}

void MainManager::ReduceGold(const BigNumber& bigNumber)
{
    BigNumberSum::Reduce(m_gold, bigNumber);
    m_goldChange = true;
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
}

BigNumber MainManager::GetIncomePerSecond() const
{
    BigNumber sum;
    for (const auto& role : m_roleList)
        if (!role->IsLock())
            BigNumberSum::Add(sum, role->GetIncomePerSecond());
    return sum;
}

void MainManager::AddIncomeHours(double hours)
{
    constexpr double SECONDS_PER_HOUR = 3600.0;
    BigNumber gold = GetIncomePerSecond() * SECONDS_PER_HOUR;
    if (hours != 1.0)
        gold = gold * hours;
    AddGold(gold);
}

void MainManager::ChangeDiamond(std::int32_t val)
{
    m_diamond += val;
    SaveDataTools::SetInt(SAVE_KEY_DIAMOND, m_diamond);
    EventManager::Instance().SendEvent(GE_DIAMOND_CHANGED);
}

void MainManager::ChangeDoubleGoldTime(float changeValue, bool save)
{
    const float oldTime = m_doubleGoldTime;
    const float newTime = oldTime + changeValue;
    if (newTime <= 0.0f)
    {
        m_doubleGoldTime = 0.0f;
        if (oldTime > 0.0f)
            EventManager::Instance().SendEvent(GE_DOUBLE_GOLD_STATE_CHANGED);
    }
    else
    {
        m_doubleGoldTime = newTime;
        if (oldTime <= 0.0f)
            EventManager::Instance().SendEvent(GE_DOUBLE_GOLD_STATE_CHANGED);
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
    const std::int64_t last = SaveDataTools::GetLong(SAVE_KEY_LAST_LOGIN, 0);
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
    EventManager::Instance().SendEvent(GE_GOLD_REWARDED);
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
    if (SaveDataTools::HasKey(SAVE_KEY_MASTER_NAME))
        return SaveDataTools::GetString(SAVE_KEY_MASTER_NAME, "");
    return Language::GetContent("newPlayerName");
}

void MainManager::SetMasterName(const std::string& val)
{
    SaveDataTools::SetString(SAVE_KEY_MASTER_NAME, val);
    EventManager::Instance().SendEvent(GE_MASTER_NAME_CHANGED);
}

void MainManager::CheckIsNewDay()
{
    if (!CommonTools::IsNewDay(m_lastDate))
        return;
    m_lastDate = CommonTools::GetNowTimeDateTime();
    SaveDataTools::SetDateTime(SAVE_KEY_LAST_DATE, m_lastDate);
    EventManager::Instance().SendEvent(GE_NEW_DAY);
}
