#pragma once
// The luck boxes in four sizes, and the owner of every drop of the drop table (the tap bonus takes its
// drops from here too). Opening a box pays with a held box of that size or with the size's diamond
// price, then rolls the size's drops and grants every item rolled. Each size counts its draws: the
// draw numbered PledgeTimes since the last guaranteed one rolls the guaranteed drop list instead, and
// the count starts again.
//
// The payment comes first and must succeed: a refused payment leaves the counter, the inventory and
// the wallet as they were, and nothing is rolled or shown.

#include "core/Singleton.h"
#include "features/items/Drop.h"
#include "features/items/Item.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class BoxManager : public Singleton<BoxManager>
{
    friend class Singleton<BoxManager>;

public:
    enum class BoxType : std::int32_t
    {
        Unknown = 0,
        Small = 1,
        Middle = 2,
        Big = 3,
        Large = 4,
    };
    static constexpr BoxType ALL_TYPES[] = {BoxType::Small, BoxType::Middle, BoxType::Big, BoxType::Large};
    static constexpr const char* SAVE_KEY_BOX_COUNT = "box_count_";

    // Reads the four draw counters, then builds every drop.
    void Init();
    void InitAllDrop();

    // Null for an id without rows in the drop table (logged once per call).
    const Drop* GetDrop(std::int32_t id) const;
    const std::map<std::int32_t, Drop>& GetDrops() const { return m_drops; }

    // Draws since the size's last guaranteed draw; 0 for Unknown.
    std::int32_t GetBoxCount(BoxType type) const;
    // Sets and writes the counter of a size (Unknown is ignored).
    void ChangeBoxCount(BoxType type, std::int32_t count);
    // Boxes of that size held in the inventory.
    static std::int32_t GetBoxItemCount(BoxType type);
    // Boxes of any size held (the boxes button's red point).
    static bool HasAnyBox();
    // The size's diamond price.
    static std::int32_t GetDiamondPrice(BoxType type);

    // One draw: with isUseBox a held box pays, otherwise the diamond price. Nothing (and no change at
    // all) when the payment is refused: no box held, too few diamonds, or no such size. Otherwise the
    // items rolled, in the order of the drop list, each already granted, and the result dialog asked
    // to show them.
    std::optional<std::vector<Item>> UseBox(BoxType boxType, bool isUseBox);

    static std::string GetSaveKey(BoxType type);

private:
    BoxManager() = default;
    std::int32_t* Counter(BoxType type);

    std::map<std::int32_t, Drop> m_drops;
    std::int32_t m_smallCount = 0;
    std::int32_t m_middleCount = 0;
    std::int32_t m_bigCount = 0;
    std::int32_t m_largeCount = 0;
};
