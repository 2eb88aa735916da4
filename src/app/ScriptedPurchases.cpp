/*
 * Turns comma-separated command-line text into lists of grants and purchases, then carries those
 * lists out against the live game managers. The two parsers share the splitting and number helpers
 * and touch no game state, so they can run before the managers exist. Apply relies on the role
 * range the purchase parser has already checked. Each entry is done or refused on its own, and
 * that outcome goes to the report stream, not into the return value.
 */
#include "app/ScriptedPurchases.h"

#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/items/ItemManager.h"
#include "ui/role/LevelUpStep.h"

#include <charconv>
#include <ostream>
#include <sstream>

namespace
{

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline yields nothing after a final separator, so the empty last part is added by hand:
    // "unlock:1," gives "unlock:1" and "", and the parsers reject the empty one instead of
    // overlooking the stray comma.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

bool ParseInt(const std::string& text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops before the end and fails, as do an
    // overflowing value, a leading plus sign and a leading space.
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

std::string ScriptedPurchases::ParsePurchases(const std::string& value, std::vector<Purchase>& out)
{
    if (value.empty())
        return "--buy needs unlock:N or level:N:1|10|100|milestone|max";
    std::vector<Purchase> parsed;
    for (const std::string& spec : Split(value, ','))
    {
        const std::vector<std::string> f = Split(spec, ':');
        Purchase p;
        p.text = spec;
        // The size test comes first, so f[1] is read only when it exists; a spec without a colon
        // just leaves roleOk false.
        const bool roleOk = f.size() >= 2 && ParseInt(f[1], p.roleType) && p.roleType >= 1 &&
                            p.roleType <= MainManager::ROLE_COUNT;
        if (f.size() == 2 && f[0] == "unlock" && roleOk)
        {
            p.kind = Purchase::Kind::Unlock;
        }
        else if (f.size() == 3 && f[0] == "level" && roleOk)
        {
            p.kind = Purchase::Kind::Level;
            if (f[2] == "1")
                p.step = LevelUpType::One;
            else if (f[2] == "10")
                p.step = LevelUpType::Ten;
            else if (f[2] == "100")
                p.step = LevelUpType::Hundred;
            else if (f[2] == "milestone")
                p.step = LevelUpType::Milestone;
            else if (f[2] == "max")
                p.step = LevelUpType::Max;
            else
                return "--buy: '" + spec + "' has no step 1, 10, 100, milestone or max";
        }
        else
        {
            return "--buy needs unlock:N or level:N:1|10|100|milestone|max with N from 1 to 10, not '" +
                   spec + "'";
        }
        parsed.push_back(p);
    }
    // Reached only when every spec parsed: in "unlock:1,level:2:5" the bad second step returns
    // earlier and the good first entry is dropped with it.
    out.insert(out.end(), parsed.begin(), parsed.end());
    return {};
}

std::string ScriptedPurchases::ParseGrants(const std::string& value, std::vector<Grant>& out)
{
    if (value.empty())
        return "--grant needs ITEM:COUNT";
    std::vector<Grant> parsed;
    for (const std::string& spec : Split(value, ','))
    {
        const std::vector<std::string> f = Split(spec, ':');
        Grant g;
        // Only the id must be positive; a count of zero or below parses, and ChangeItem decides
        // later whether it can be applied.
        if (f.size() != 2 || !ParseInt(f[0], g.itemId) || g.itemId <= 0 || !ParseInt(f[1], g.count))
            return "--grant needs ITEM:COUNT with a positive item id and a whole count, not '" + spec + "'";
        parsed.push_back(g);
    }
    out.insert(out.end(), parsed.begin(), parsed.end());
    return {};
}

bool ScriptedPurchases::Apply(const std::vector<Grant>& grants, const std::vector<Purchase>& purchases,
                              std::ostream& report)
{
    if (grants.empty() && purchases.empty())
        return true;
    MainManager& wallet = MainManager::Instance();
    if (!wallet.HasInit())
    {
        report << "tenfold: the game had not finished starting; no grants or purchases made\n";
        return false;
    }
    for (const Grant& g : grants)
    {
        // Gold and diamond skip the IsKnownItem lookup and go straight to ChangeItem.
        const bool special = g.itemId == Item::ITEM_ID_GOLD || g.itemId == Item::ITEM_ID_DIAMOND;
        if (!special && !ItemManager::IsKnownItem(g.itemId))
            report << "refused grant " << g.itemId << ":" << g.count << " (no such item)\n";
        else if (ItemManager::Instance().ChangeItem(g.itemId, g.count))
            report << "granted " << g.itemId << ":" << g.count << "\n";
        else
            report << "refused grant " << g.itemId << ":" << g.count << " (the count cannot be applied)\n";
    }
    for (const Purchase& p : purchases)
    {
        Role* role = wallet.GetRole(p.roleType);
        // Read before the attempt, which may change the level, so the report can show both values.
        const std::int32_t before = role->GetLevel();
        const bool done =
            p.kind == Purchase::Kind::Unlock ? role->TryUnlock(false) : LevelUpStep::Buy(*role, p.step);
        if (done)
            report << "bought " << p.text << " (level " << before << " -> " << role->GetLevel() << ")\n";
        else
            report << "refused " << p.text << " (level " << before << ", gold " << wallet.GetGold().ToString()
                   << ")\n";
    }
    // True even when entries were refused: false is kept for managers that had not started.
    return true;
}
