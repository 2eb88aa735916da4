#pragma once
// One row of the ranking panel: the place with a medal for the first three, the entry's name and fans,
// and for a rival its reward with a claim button (usable once the rival is passed, hidden once claimed).
// The player's own row shows no reward.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

#include <cstdint>

class RankItemView : public engine::LayoutComponent<RankItemView>
{
public:
    // Multiplied into the row's background on the player's own row.
    static constexpr engine::Color OWN_ROW_TINT = {110, 200, 255, 255};

    void Fields(engine::FieldVisitor& f)
    {
        f("m_no1", m_no1);
        f("m_no2", m_no2);
        f("m_no3", m_no3);
        f("m_no", m_no);
        f("m_nameText", m_nameText);
        f("m_levelText", m_levelText);
        f("m_rankNumText", m_rankNumText);
        f("m_claimBtn", m_claimBtn);
        f("m_reward", m_reward);
        f("m_hasClaim", m_hasClaim);
        f("m_itemImg", m_itemImg);
        f("m_itemCount", m_itemCount);
        f("m_diamondCount", m_diamondCount);
    }

    void Awake() override;
    void SetRankNum(std::int32_t rankNum) { m_rankNum = rankNum; }
    std::int32_t GetRankNum() const { return m_rankNum; }
    // Nothing for a place of 0 or one without an entry.
    void UiUpdate();
    void ClickClaim();

    engine::GameObject* m_no1 = nullptr;
    engine::GameObject* m_no2 = nullptr;
    engine::GameObject* m_no3 = nullptr;
    engine::GameObject* m_no = nullptr;
    engine::Label* m_nameText = nullptr;
    engine::Label* m_levelText = nullptr;
    engine::Label* m_rankNumText = nullptr;
    engine::Button* m_claimBtn = nullptr;
    engine::GameObject* m_reward = nullptr;
    engine::GameObject* m_hasClaim = nullptr;
    engine::Image* m_itemImg = nullptr;
    engine::Label* m_itemCount = nullptr;
    engine::Label* m_diamondCount = nullptr;

    std::int32_t m_rankNum = 0;
};
