#include "app/StatePrinter.h"

#include "core/BigNumber.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/items/ItemManager.h"
#include "features/jitian/JitianManager.h"

#include <cmath>
#include <ostream>
#include <string>

nlohmann::json StatePrinter::BigNumberJson(const BigNumber& number)
{
    // The printed fields are the normal form the text shows.
    BigNumber n = number;
    n.ChangeToShowStyle();
    const std::string text = number.ToString();
    nlohmann::json j;
    j["num"] = std::isfinite(n.GetNum()) ? nlohmann::json(n.GetNum()) : nlohmann::json(nullptr);
    j["unit"] = n.GetUnit();
    j["text"] = text;
    return j;
}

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
    state["jitian"] = {
        {"sl", BigNumberJson(jitian.GetCurSl())},
        {"buff", BigNumberJson(jitian.GetCurBuff())},
        {"count", jitian.GetJitianCount()},
        {"needGold", BigNumberJson(jitian.GetNeedGold())},
    };
    nlohmann::json roles = nlohmann::json::array();
    for (const auto& role : wallet.GetRoles())
    {
        roles.push_back({
            {"type", role->GetRoleType()},
            {"level", role->GetLevel()},
            {"cycleSeconds", role->GetAddGoldTotalTime()},
            {"cycleProgress", role->GetAddGoldTime()},
        });
    }
    state["roles"] = roles;
    nlohmann::json items = nlohmann::json::object();
    for (const auto& [id, item] : ItemManager::Instance().GetItems())
        items[std::to_string(id)] = item.GetCount();
    state["items"] = items;
    return state;
}

bool StatePrinter::Print(std::ostream& out)
{
    const nlohmann::json state = BuildState();
    if (state.is_null())
        return false;
    out << state.dump() << "\n";
    return true;
}
