/*
 * Shows one role at a time, with m_curRoleId as the shared state. Show stores the id and UiUpdate
 * fills the texts and hands the id on to the card cells. The arrows ask GetNextRoldId for a role
 * and feed it back into Show.
 */
#include "ui/room/RoomView.h"

#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/StaticResets.h"
#include "ui/common/GameTools.h"
#include "ui/room/RoomCardView.h"

#include <string>

RoomView* RoomView::m_instance = engine::StaticResets::Registered<RoomView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

RoomView::~RoomView()
{
    // Destroying another copy must not clear the pointer to the cached room.
    if (m_instance == this)
        m_instance = nullptr;
}

RoomView* RoomView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void RoomView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_leftBtn->AddListener([this] { Show(GetNextRoldId(false)); });
    m_rightBtn->AddListener([this] { Show(GetNextRoldId(true)); });
}

void RoomView::Show(std::int32_t roleId)
{
    // Always refreshed: reopening the room for the same role after a level-up or a new star must not
    // show the old level and cards.
    m_curRoleId = roleId;
    // Filled before it is activated, so the previous role's content is not what appears first.
    UiUpdate();
    SetActive(true);
}

std::int32_t RoomView::GetNextRoldId(bool isRight) const
{
    const MainManager& wallet = MainManager::Instance();
    std::int32_t r = m_curRoleId;
    // At most one full turn, so even a room that was never shown (role 0) ends.
    for (int step = 0; step < ROLE_COUNT; ++step)
    {
        // Right from 10 gives 1; left from 1, or from the 0 of a room never shown, gives 10.
        if (isRight)
            r = r + 1 > ROLE_COUNT ? 1 : r + 1;
        else
            r = r <= 1 ? ROLE_COUNT : r - 1;
        const Role* role = wallet.GetRole(r);
        // With only 3 and 7 unlocked, right from 3 stops at 7, and right from 7 wraps round to 3.
        // Reaching the starting role ends the search even if it is locked.
        if ((role && !role->IsLock()) || r == m_curRoleId)
            break;
    }
    return r;
}

void RoomView::UiUpdate()
{
    Role* role = MainManager::Instance().GetRole(m_curRoleId);
    // An unknown role leaves the old content in place, yet Show still opens the room.
    if (!role)
        return;
    m_roleImage->SetSprite(GameTools::GetRoleImage(m_curRoleId));
    m_nameText->SetText(role->GetName());
    m_levelText->SetText(Language::GetContent("roleLevel", {role->GetLevel()}));
    const std::string prefix = "role" + std::to_string(m_curRoleId);
    // Both bounds count: a layout may hold fewer or more texts than there are suffixes. Role 3's
    // first key is "role3Birthday".
    for (std::size_t i = 0; i < m_infoText.size() && i < INFO_KEY_SUFFIXES.size(); ++i)
        if (m_infoText[i])
            m_infoText[i]->SetText(Language::GetContent(prefix + INFO_KEY_SUFFIXES[i]));
    // The slot is the card position, so a null cell does not shift the others.
    for (std::size_t i = 0; i < m_roomCard.size(); ++i)
        if (m_roomCard[i])
            m_roomCard[i]->SetCard(m_curRoleId, static_cast<std::int32_t>(i));
}
