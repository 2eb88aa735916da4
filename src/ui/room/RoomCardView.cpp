/*
 * Fills one card cell from live data. SetCard stores the role and card position, and UiUpdate
 * looks the card up again through MainManager on each call, so the cell keeps no card pointer
 * between refreshes. The static helpers turn a level into stars and a tier, and WithoutRoleName
 * shortens the title.
 */
#include "ui/room/RoomCardView.h"

#include "data/Language.h"
#include "economy/IRoleCard.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "features/items/Item.h"
#include "features/items/ItemManager.h"
#include "ui/common/GameTools.h"

#include <string>
#include <string_view>

namespace
{

constexpr const char* STAR_PATH = "Image/star";

// Card names read "Role · Title"; the room already shows whose cards these are, so the cell keeps the
// title alone. A name that does not start with the role's name is shown whole.
std::string WithoutRoleName(const std::string& name, const std::string& roleName)
{
    // An empty role name is a prefix of every string, so it is ruled out before the prefix test.
    if (roleName.empty() || !name.starts_with(roleName))
        return name;
    std::string_view rest = std::string_view(name).substr(roleName.size());
    while (rest.starts_with(' '))
        rest.remove_prefix(1);
    // The dot takes two bytes in UTF-8, so it is cut by DOT.size() and not by one.
    constexpr std::string_view DOT = "\u00B7"; // "·", the names' separator in every language
    // Without the separator the match was only shared letters: for role "Ann", "Annabel · Star"
    // leaves "abel · Star" and stays whole.
    if (!rest.starts_with(DOT))
        return name;
    rest.remove_prefix(DOT.size());
    while (rest.starts_with(' '))
        rest.remove_prefix(1);
    // A name with nothing after the dot is shown whole, so the cell is never blank because of the
    // cut.
    return rest.empty() ? name : std::string(rest);
}

} // namespace

void RoomCardView::SetCard(std::int32_t role, std::int32_t index)
{
    m_roleId = role;
    m_index = index;
    UiUpdate();
}

int RoomCardView::GetShownStars(std::int32_t level)
{
    if (level <= 0)
        return 0;
    // Level 7 gives 2, while level 5 or 10 gives remainder 0, which means a full tier of five.
    const int inTier = level % STARS_PER_TIER;
    return inTier == 0 ? STARS_PER_TIER : inTier;
}

int RoomCardView::GetStarTier(std::int32_t level)
{
    // Subtracting one first keeps level 5 in tier 1 (4 / 5 + 1) and moves level 6 to tier 2 (5 / 5
    // + 1).
    return level <= 0 ? 1 : (level - 1) / STARS_PER_TIER + 1;
}

void RoomCardView::UiUpdate()
{
    Role* role = MainManager::Instance().GetRole(m_roleId);
    IRoleCard* card = role ? role->GetRoleCard(m_index) : nullptr;
    // With no card the cell keeps whatever it showed before.
    if (!card)
    {
        engine::Log::Error("RoomCardView: role {} has no card {}", m_roleId, m_index);
        return;
    }
    const std::int32_t id = card->GetItemId();
    m_nameText->SetText(WithoutRoleName(Item::GetName(id), role->GetName()));
    const int quality = Item::GetQuality(id);
    // A quality outside the list hides all backgrounds; null slots are skipped.
    for (int k = 0; k < static_cast<int>(m_back.size()); ++k)
        if (m_back[static_cast<std::size_t>(k)])
            m_back[static_cast<std::size_t>(k)]->SetActive(quality == k + 1);
    m_itemImg->SetSprite(GameTools::GetItemImage(id));
    m_buffText->SetText(GameTools::GetBuffString(card->GetBuff(), m_roleId));

    const std::int32_t level = card->GetLevel();
    const int shown = GetShownStars(level);
    const std::string starPath = STAR_PATH + std::to_string(GetStarTier(level));
    for (int j = 0; j < static_cast<int>(m_levelImg.size()); ++j)
    {
        engine::Image* star = m_levelImg[static_cast<std::size_t>(j)];
        if (!star)
            continue;
        const bool lit = j < shown;
        star->Owner().SetActive(lit);
        // Unlit stars are hidden, so their old sprite does not matter. Level 7 lights two with
        // "Image/star2".
        if (lit)
            star->SetSpritePath(starPath);
    }

    if (card->IsMaxLevel())
    {
        m_levelUpCountText->SetText(Language::GetContent("levelMax"));
        m_levelUpCountImg->SetFillAmount(1.0f);
        return;
    }
    const std::int32_t owned = ItemManager::Instance().GetItemCount(id);
    const std::int32_t cost = card->GetLevelUpCost();
    // The lowest log level there is; a room refresh writes four of these.
    engine::Log::Info("RoomCardView: {} {} {} {}", id, level, owned, cost);
    // The progress uses the spare copies; the owned count goes only to the log.
    const std::int32_t spare = card->GetSpareCopies();
    m_levelUpCountText->SetText(std::to_string(spare) + " / " + std::to_string(cost));
    // A cost of 0 would divide by zero, so it counts as full; 3 spare of 4 fills 0.75.
    m_levelUpCountImg->SetFillAmount(cost > 0 ? static_cast<float>(spare) / static_cast<float>(cost) : 1.0f);
}
