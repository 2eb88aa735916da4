#pragma once
// One card cell of the role room: the card's quality frame, name, icon, bonus text, its stars and the
// progress of spare copies towards the next star. Cards gain stars by themselves as copies arrive, so
// the cell only shows. Its progress counts the card's spare copies (RoleCard::GetSpareCopies).
//
// Stars: levels 1 to 5 fill one to five stars of tier 1, levels 6 to 10 one to five of tier 2, and so
// on, with the sprite "Image/star" + tier.

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

#include <cstdint>
#include <vector>

class RoomCardView : public engine::LayoutComponent<RoomCardView>
{
public:
    static constexpr int QUALITY_COUNT = 4;
    static constexpr int STARS_PER_TIER = 5;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_back", m_back);
        f("m_nameText", m_nameText);
        f("m_itemImg", m_itemImg);
        f("m_buffText", m_buffText);
        f("m_levelImg", m_levelImg);
        f("m_levelUpCountImg", m_levelUpCountImg);
        f("m_levelUpCountText", m_levelUpCountText);
        f("m_roleId", m_roleId);
        f("m_index", m_index);
    }

    // One background per card quality 1 to 4; only the card's own is visible.
    std::vector<engine::GameObject*> m_back;
    engine::Label* m_nameText = nullptr;
    engine::Image* m_itemImg = nullptr;
    engine::Label* m_buffText = nullptr;
    // The star images, in order; the layout decides how many.
    std::vector<engine::Image*> m_levelImg;
    engine::Image* m_levelUpCountImg = nullptr;
    engine::Label* m_levelUpCountText = nullptr;
    std::int32_t m_roleId = 1;
    // Card position 0 to 3.
    std::int32_t m_index = 0;

    // Stores both and refreshes.
    void SetCard(std::int32_t role, std::int32_t index);
    void UiUpdate();

    // Stars lit at a card level: 0 at level 0, otherwise 1 to 5 within the level's tier.
    static int GetShownStars(std::int32_t level);
    // The tier of a card level (1 for levels 1 to 5, 2 for 6 to 10, ...); 1 at level 0.
    static int GetStarTier(std::int32_t level);
};
