/*
 * Brings the player's economy up at start, drives it each frame and writes it at each flush,
 * handing the other calls to the part that owns the state. Init has to run first, since offline
 * gold is priced from the loaded double-gold time and the built roles. From then on role payments
 * reach the wallet through AddGold and purchases through UseGold, while the waiting-time and
 * income-share figures are worked out from the roster's current rate and change nothing.
 */
#include "economy/MainManager.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/UpdatorManager.h"

MainManager::~MainManager()
{
    // At shutdown the updator manager may already be gone, so it is fetched only while it exists.
    if (UpdatorManager::Exists())
        UpdatorManager::GetInstance().RemoveUpdator(this);
}

void MainManager::Init()
{
    m_events.Listen(this, {GE_SAVE_BEGIN});

    m_wallet.Load();
    m_diamonds.Load();
    m_doubleGold.Load();
    m_record.Load();
    m_offline.Load();
    m_roster.Build(m_roleCardFactory);

    CheckOfflineGold();
    CheckIsNewDay();
    m_init = true;
}

void MainManager::UpdateByTime(float time)
{
    // The roles pay before the change is announced, so the frame's event covers their gold, and
    // before the double-gold time runs down.
    m_roster.Tick(time);
    m_wallet.AnnounceChange();
    m_doubleGold.Tick(time);
    m_record.Tick(time);
}

void MainManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_SAVE_BEGIN)
        Save();
}

void MainManager::Save()
{
    m_wallet.Save();
    m_doubleGold.Save();
    m_roster.Save();
    SetSaveLoginTime();
}

void MainManager::SetSaveLoginTime()
{
    m_offline.SaveLoginTime();
}

void MainManager::AddGold(const BigNumber& bigNumber)
{
    m_wallet.Add(bigNumber);
}

void MainManager::ReduceGold(const BigNumber& bigNumber)
{
    m_wallet.Reduce(bigNumber);
}

bool MainManager::IsGoldEnough(const BigNumber& val) const
{
    return m_wallet.IsEnough(val);
}

bool MainManager::UseGold(const BigNumber& val)
{
    return m_wallet.Use(val);
}

void MainManager::ClearGold()
{
    m_wallet.Clear();
}

BigNumber MainManager::GetIncomePerSecond() const
{
    return m_roster.IncomePerSecond();
}

double MainManager::GetSecondsUntilAffordable(const BigNumber& price) const
{
    if (IsGoldEnough(price))
        return 0.0;
    const BigNumber income = GetIncomePerSecond();
    if (!income.IsBiggerThanZero())
        return std::numeric_limits<double>::infinity();
    // With 100 gold, a price of 400 and 20 a second this is 300 / 20 = 15 seconds. A price equal
    // to the gold gets here too, as IsGoldEnough is strict, and gives 0.
    BigNumber seconds = price - GetGold();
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
    // 30 out of a total of 120 gives 0.25; the upper clamp keeps rounding from pushing a sole
    // earner above 1.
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
    return m_diamonds.Change(val);
}

void MainManager::ChangeDoubleGoldTime(float changeValue, bool save)
{
    m_doubleGold.Change(changeValue, save);
}

void MainManager::CheckOfflineGold()
{
    m_offline.Check(m_roster, m_doubleGold);
}

void MainManager::AddOffLineGold(bool isDouble)
{
    m_offline.Collect(isDouble, m_wallet);
}

std::string MainManager::GetMasterName() const
{
    return m_record.Name();
}

void MainManager::SetMasterName(const std::string& val)
{
    m_record.SetName(val);
}

void MainManager::CheckIsNewDay()
{
    m_record.CheckIsNewDay();
}
