/*
 * Writes a run's report as text lines, each stamped by Line with the clock m_now. Open comes
 * first, then Start, which writes the opening line and registers for the events; after that
 * Advance moves the clock, OnEvent adds lines as events arrive, and Finish closes the file. An
 * event therefore carries the time of the last Advance. m_place and m_battles remember the last
 * values seen, so a ranking or battle event that brings nothing new writes no line.
 */
#include "autoplay/PacingReport.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "features/battle/BattleManager.h"
#include "features/jitian/JitianManager.h"
#include "features/ranking/RankManager.h"
#include "features/titles/TitleManager.h"

#include <cmath>
#include <fmt/format.h>

namespace
{

// Registering and unregistering both walk this list; a type added here also needs a case in
// OnEvent, or it is dropped there.
constexpr std::int32_t EVENTS[] = {GE_ROLE_UNLOCKED, GE_TITLE_CHANGED, GE_BATTLE_COMPLETED, GE_JITIAN_DONE,
                                   GE_RANK_CHANGED};

// log10 with four decimals, or null for zero (nothing earned yet): the same text on every machine.
std::string Log10(const BigNumber& n)
{
    BigNumber v = n;
    v.ChangeToShowStyle();
    // Written as a negation so that NaN lands here too, along with negative amounts; their
    // logarithm would not be valid JSON.
    if (!(v.GetNum() > 0.0) || !std::isfinite(v.GetNum()))
        return "null";
    // A unit is a factor of 1000, hence 3 per unit: 250 at unit 2 gives 2.3979 + 6 = "8.3979".
    return fmt::format("{:.4f}", std::log10(v.GetNum()) + 3.0 * v.GetUnit());
}

} // namespace

bool PacingReport::Open(const std::string& file, std::string& error)
{
    m_file = file;
    m_out.open(file, std::ios::out | std::ios::trunc);
    if (!m_out)
    {
        error = "the report " + file + " cannot be written";
        return false;
    }
    return true;
}

PacingReport::~PacingReport()
{
    if (m_registered && EventManager::Exists())
        for (std::int32_t type : EVENTS)
            EventManager::GetInstance().UnRegisterEventReceiver(this, type);
}

void PacingReport::Start(const std::string& policy, const std::string& sessions, double everySeconds,
                         bool ads, std::optional<std::uint64_t> seed)
{
    Line("start",
         fmt::format(R"("policy":"{}","sessions":"{}","every":{},"ads":{},"seed":{},{})", policy, sessions,
                     everySeconds, ads ? "true" : "false", seed ? std::to_string(*seed) : "null", State()));
    // Baselines for OnEvent: what was already reached before the start is not reported as new.
    m_place = RankManager::Instance().GetMasterRank().GetRankNum();
    m_battles = BattleManager::Instance().GetCompleteCount();
    if (!m_registered)
    {
        for (std::int32_t type : EVENTS)
            EventManager::GetInstance().RegisterEventReceiver(this, type);
        m_registered = true;
    }
}

void PacingReport::Advance(double gameSeconds)
{
    // One jump can owe several samples: from a next sample at 10800, a call with 36000 writes
    // eight, each stamped with its own hour but all showing the state at this call. The small
    // tolerance accepts a sum of frame times that ends a hair under the hour.
    while (m_nextSample <= gameSeconds + 1e-9)
    {
        m_now = m_nextSample;
        Line("hour", State());
        m_nextSample += SAMPLE_SECONDS;
    }
    m_now = gameSeconds;
}

void PacingReport::Away(double seconds)
{
    Line("away", fmt::format(R"("seconds":{:.3f})", seconds));
}

bool PacingReport::Finish(double gameSeconds, std::string& error)
{
    Advance(gameSeconds);
    Line("end", State());
    // The stream keeps its failure once a write failed, so one check at the end covers every line.
    m_out.close();
    // Closing flushes what is still buffered and can itself fail, so the check has to follow it.
    if (!m_out.fail())
        return true;
    error = "the report " + m_file + " could not be written whole (a full disk or a write error)";
    return false;
}

void PacingReport::OnEvent(GameEvent& e)
{
    switch (e.GetEventType())
    {
    case GE_ROLE_UNLOCKED:
        Line("role", fmt::format(R"("role":{})", e.GetParamDataByIndex(0).value_or(0)));
        break;
    case GE_TITLE_CHANGED:
        Line("title", fmt::format(R"("title":{})", TitleManager::Instance().GetCurTitle()));
        break;
    case GE_BATTLE_COMPLETED:
    {
        // A prestige clears the milestones; counting starts again from what is left.
        const std::int32_t done = BattleManager::Instance().GetCompleteCount();
        // With 12 remembered and 15 done, "new" is 3.
        if (done > m_battles)
            Line("battle", fmt::format(R"("role":{},"new":{},"completed":{})",
                                       e.GetParamDataByIndex(0).value_or(0), done - m_battles, done));
        m_battles = done;
        break;
    }
    case GE_JITIAN_DONE:
    {
        JitianManager& jitian = JitianManager::Instance();
        m_battles = BattleManager::Instance().GetCompleteCount();
        Line("prestige",
             fmt::format(R"("count":{},"kept":{},"log10_multiplier":{},{})", jitian.GetJitianCount(),
                         e.GetParamDataByIndex(0).value_or(0) == 1, Log10(jitian.GetCurBuff()), State()));
        break;
    }
    case GE_RANK_CHANGED:
    {
        const std::int32_t place = RankManager::Instance().GetMasterRank().GetRankNum();
        if (place != m_place)
            Line("rank", fmt::format(R"("place":{})", place));
        m_place = place;
        break;
    }
    default:
        break;
    }
}

std::string PacingReport::State() const
{
    const MainManager& wallet = MainManager::Instance();
    return fmt::format(R"("log10_gold":{},"log10_lifetime":{},"log10_income":{},"diamonds":{})",
                       Log10(wallet.GetGold()), Log10(wallet.GetTotalGold()),
                       Log10(wallet.GetIncomePerSecond()), wallet.GetDiamond());
}

void PacingReport::Line(const std::string& event, const std::string& fields)
{
    // The fields must be non-empty and come without outer braces or a trailing comma, as they are
    // set between a comma and the closing brace. At 5400 seconds "day" is 0.0625.
    m_out << fmt::format(R"({{"t":{:.3f},"day":{:.4f},"event":"{}",{}}})", m_now, m_now / 86400.0, event,
                         fields)
          << '\n';
}
