/*
 * Gathers figures from the game's singleton managers into one JSON object and writes it as a
 * single line. BuildState first checks that the wallet is initialised, then fills the object
 * section by section, building the longer lists in local arrays or objects before storing them
 * under their keys. Big numbers pass through BigNumberJson, so they share one shape. A null result
 * signals that there was no state to read, and Print turns it into false.
 */
#include "app/StatePrinter.h"

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "economy/StatsManager.h"
#include "engine/Clock.h"
#include "features/battle/BattleManager.h"
#include "features/boxes/BoxManager.h"
#include "features/events/QteManager.h"
#include "features/events/RandomEventManager.h"
#include "features/invest/InvestManager.h"
#include "features/items/ItemManager.h"
#include "features/jitian/JitianManager.h"
#include "features/ranking/RankManager.h"
#include "features/sign/RewardManager.h"
#include "features/sign/SignManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

nlohmann::json StatePrinter::BigNumberJson(const BigNumber& number)
{
    // The printed fields are the normal form the text shows.
    BigNumber n = number;
    // Works on the copy, because normalising rewrites the number in place and the caller's is
    // const.
    n.ChangeToShowStyle();
    const std::string text = number.ToString();
    nlohmann::json j;
    // JSON has no infinity or NaN, so such a mantissa becomes null here; unit and text are still
    // written.
    j["num"] = std::isfinite(n.GetNum()) ? nlohmann::json(n.GetNum()) : nlohmann::json(nullptr);
    j["unit"] = n.GetUnit();
    j["text"] = text;
    return j;
}

namespace
{

nlohmann::json LastBattleLevel(const BattleManager& battles, std::int32_t roleType)
{
    const std::optional<Battle> last = battles.GetLastCompleteBattle(roleType);
    // Both branches are wrapped in json because a level and nullptr share no type the conditional
    // could yield.
    return last ? nlohmann::json(last->GetCompleteLevel()) : nlohmann::json(nullptr);
}

} // namespace

nlohmann::json StatePrinter::BuildState()
{
    MainManager& wallet = MainManager::Instance();
    if (!wallet.HasInit())
        return nullptr;
    JitianManager& jitian = JitianManager::Instance();

    nlohmann::json state;
    state["gold"] = BigNumberJson(wallet.GetGold());
    state["totalGold"] = BigNumberJson(wallet.GetTotalGold());
    state["incomePerSecond"] = BigNumberJson(wallet.GetIncomePerSecond());
    state["diamond"] = wallet.GetDiamond();
    state["doubleGoldSeconds"] = wallet.GetDoubleGoldTime();
    state["offlineGold"] =
        wallet.HasOffLineGold() ? BigNumberJson(wallet.GetOffLineGold()) : nlohmann::json(nullptr);
    state["offlineSeconds"] = wallet.GetOffLineTime();
    // Each inner pair starts with a string, so the library reads the braces as an object rather
    // than an array of arrays.
    state["jitian"] = {
        {"sl", BigNumberJson(jitian.GetCurSl())},
        {"buff", BigNumberJson(jitian.GetCurBuff())},
        {"count", jitian.GetJitianCount()},
        {"needGold", BigNumberJson(jitian.GetNeedGold())},
        // 0 once the cooldown is over.
        {"cooldownSeconds", std::max<std::int64_t>(jitian.GetLeftJitianTime(), 0)},
    };
    // The last prestiges, newest first.
    nlohmann::json history = nlohmann::json::array();
    for (const PrestigeHistory::Entry& e : jitian.GetHistory().GetEntries())
        history.push_back({{"when", e.when},
                           {"runSeconds", e.runSeconds},
                           {"renownGained", BigNumberJson(e.renownGained)},
                           {"multiplierBefore", BigNumberJson(e.multiplierBefore)},
                           {"multiplierAfter", BigNumberJson(e.multiplierAfter)}});
    // Has to follow the assignment to state["jitian"] above, which replaces the whole value and
    // would discard a history stored earlier.
    state["jitian"]["history"] = history;
    const std::vector<std::int32_t>& bought = InvestManager::Instance().GetCompleteList();
    state["invest"] = {{"count", bought.size()}, {"ids", bought}};
    BattleManager& battles = BattleManager::Instance();
    state["battle"] = {{"complete", battles.GetCompleteCount()}, {"total", battles.GetTotalCount()}};
    // Declared as an array so that an empty list prints as [] and not null; the object() locals
    // below do the same for {}.
    nlohmann::json roles = nlohmann::json::array();
    for (const auto& role : wallet.GetRoles())
    {
        roles.push_back({
            {"type", role->GetRoleType()},
            {"level", role->GetLevel()},
            {"cycleSeconds", role->GetAddGoldTotalTime()},
            {"cycleProgress", role->GetAddGoldTime()},
            // The level of the last reached milestone; null before the first.
            {"lastBattleLevel", LastBattleLevel(battles, role->GetRoleType())},
        });
    }
    state["roles"] = roles;
    nlohmann::json items = nlohmann::json::object();
    // JSON keys are text, so ids are converted, and the library's default object sorts them as
    // text: item 10 comes before item 2.
    for (const auto& [id, item] : ItemManager::Instance().GetItems())
        items[std::to_string(id)] = item.GetCount();
    state["items"] = items;

    nlohmann::json boxes = nlohmann::json::object();
    for (BoxManager::BoxType type : BoxManager::ALL_TYPES)
    {
        // The key is the enum's numeric value, so renumbering BoxType would change the output that
        // scripts read.
        boxes[std::to_string(static_cast<int>(type))] = {
            {"held", BoxManager::GetBoxItemCount(type)},
            {"pledgeCount", BoxManager::Instance().GetBoxCount(type)},
        };
    }
    state["boxes"] = boxes;
    state["title"] = TitleManager::Instance().GetCurTitle();

    const RankManager& ranking = RankManager::Instance();
    nlohmann::json passed = nlohmann::json::array();
    nlohmann::json claimed = nlohmann::json::array();
    for (const auto& [id, rank] : ranking.GetSystemRank())
    {
        // Passed and claimed are tested separately, so one rank can appear in both lists, in
        // either one or in neither.
        if (rank->IsOver())
            passed.push_back(id);
        if (rank->IsClaimed())
            claimed.push_back(id);
    }
    state["ranking"] = {
        {"place", ranking.GetMasterRank().GetRankNum()},
        {"fans", ranking.GetMasterRank().GetLevel()},
        {"passed", passed},
        {"claimed", claimed},
    };

    TaskManager& taskManager = TaskManager::Instance();
    nlohmann::json tasks = nlohmann::json::array();
    for (auto& [id, task] : taskManager.GetAllTasks())
    {
        tasks.push_back({
            {"id", id},
            {"target", BigNumberJson(task.GetTarget())},
            {"progress", task.GetTargetComplete()},
            {"complete", task.IsComplete()},
            {"claimed", task.IsClaimed()},
        });
    }
    state["tasks"] = {{"beginGold", BigNumberJson(taskManager.GetTaskBeginGold())}, {"list", tasks}};

    // The day the wallet last saw begin, which is the day the sign-in flag belongs to.
    const engine::LocalDateTime day =
        engine::FromTicks(SaveDataTools::GetDateTime(MainManager::SAVE_KEY_LAST_DATE, 0));
    // A date such as 2026-01-01 takes 10 characters and the terminator, 11 in all; snprintf cuts
    // anything beyond 15 characters instead of writing past the buffer.
    char dayText[16];
    std::snprintf(dayText, sizeof dayText, "%04d-%02d-%02d", day.year, day.month, day.day);
    state["sign"] = {{"day", dayText}, {"signed", SignManager::Instance().HasSigned()}};
    RewardManager& reward = RewardManager::Instance();
    // A left time of -5 would print as 0; max is given its type explicitly so that both arguments
    // convert to it.
    state["rewardBox"] = {{"ready", reward.CanGetReward()},
                          {"secondsLeft", std::max<std::int64_t>(reward.GetLeftTime(), 0)}};
    const RandomEventManager& event = RandomEventManager::Instance();
    // The timer counts up, so the time left is the interval minus what has passed: 20 seconds in
    // leaves ROLL_INTERVAL - 20.
    state["randomEvent"] = {{"secondsToRoll", RandomEventManager::ROLL_INTERVAL - event.GetUpdateTime()},
                            {"eventsThisRun", event.GetEventCount()},
                            {"lastAdMinutes", event.GetLastAdMinute()}};
    const QteManager& qte = QteManager::Instance();
    state["qte"] = {{"count", qte.GetCount()}, {"shown", qte.IsShow()}};

    const StatsManager& stats = StatsManager::Instance();
    using Source = StatsManager::IncomeSource;
    // The extra braces around the five sources make them one nested object, the value half of the
    // incomeMultiplier pair.
    state["stats"] = {
        {"playSeconds", stats.GetPlaySeconds()},
        {"bestIncome", BigNumberJson(stats.GetBestIncome())},
        {"levelUps", stats.GetLevelUps()},
        {"boxesOpened", stats.GetBoxesOpened()},
        {"incomeMultiplier",
         {
             {"cards", BigNumberJson(stats.GetIncomeMultiplier(Source::Cards))},
             {"battles", BigNumberJson(stats.GetIncomeMultiplier(Source::Battles))},
             {"investments", BigNumberJson(stats.GetIncomeMultiplier(Source::Investments))},
             {"prestige", BigNumberJson(stats.GetIncomeMultiplier(Source::Prestige))},
             {"doubleGold", BigNumberJson(stats.GetIncomeMultiplier(Source::DoubleGold))},
         }},
    };
    return state;
}

bool StatePrinter::Print(std::ostream& out)
{
    const nlohmann::json state = BuildState();
    // A built state is an object even when its lists are empty, so null can only mean the managers
    // were not initialised.
    if (state.is_null())
        return false;
    // dump() without an indent adds no line breaks, and those inside strings are escaped, so one
    // state is one line of output.
    out << state.dump() << "\n";
    return true;
}
