#pragma once
// The role room ("RoomView" under the UI root): one unlocked role's portrait, name and level, its seven
// profile lines and its four cards. The arrows move to the previous or next unlocked role, wrapping
// around; with no other role unlocked they stay. The room only shows; it listens to no events.
//
// Every Show refreshes, also for the role already on show: the level and the cards may have changed
// since the room was last open.

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"
#include "ui/room/RoomCardView.h"

#include <array>
#include <cstdint>
#include <vector>

class RoomView : public ViewComponent<RoomView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "RoomView";
    static constexpr int ROLE_COUNT = 10;
    static constexpr int CARD_COUNT = 4;
    // The profile lines: "role" + type + each suffix, in the order of m_infoText.
    static constexpr std::array<const char*, 7> INFO_KEY_SUFFIXES = {
        "Birthday", "Height", "Weight", "ThreeCircles", "Constellation", "County", "Interest",
    };

    RoomView() = default;
    RoomView(const RoomView& other) = default;
    ~RoomView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_nameText", m_nameText);
        f("m_levelText", m_levelText);
        f("m_infoText", m_infoText);
        f("m_roleImage", m_roleImage);
        f("m_closeBtn", m_closeBtn);
        f("m_leftBtn", m_leftBtn);
        f("m_rightBtn", m_rightBtn);
        f("m_roomCard", m_roomCard);
    }

    // Null when the scene has no room.
    static RoomView* GetInstance();

    // Shows the room for roleId, refreshed.
    void Show(std::int32_t roleId);
    // The next unlocked role to the right (or left) of the one on show, wrapping from 10 to 1 and back;
    // the role on show when no other is unlocked.
    std::int32_t GetNextRoldId(bool isRight) const;
    void UiUpdate();

    // Attaches the buttons (the first showing).
    void Awake() override;

    engine::Label* m_nameText = nullptr;
    engine::Label* m_levelText = nullptr;
    // Birthday, height, weight, measurements, star sign, home region, interests. Each text carries its
    // own caption.
    std::vector<engine::Label*> m_infoText;
    engine::Image* m_roleImage = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_leftBtn = nullptr;
    engine::Button* m_rightBtn = nullptr;
    // Cells for cards 0 to 3.
    std::vector<RoomCardView*> m_roomCard;
    // 0 before the first showing.
    std::int32_t m_curRoleId = 0;

private:
    static RoomView* m_instance;
};
