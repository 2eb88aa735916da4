/*
 * Keeps a feature button's red point in step with its manager. Refresh is reached from Start, from
 * Update once enough time has gathered, and from OnEvent when RefreshesOn accepts the event for
 * the button's type. RedPointRule and RefreshesOn both switch on Type, so a new type needs a case
 * in each; without one it gets no point and no refresh by event.
 */
#include "ui/main/MainBtn.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "features/boxes/BoxManager.h"
#include "features/invest/InvestManager.h"
#include "features/jitian/JitianManager.h"
#include "features/ranking/RankManager.h"
#include "features/sign/RewardManager.h"
#include "features/tasks/TaskManager.h"

namespace
{

// Every event a red point may follow; each button reacts only to those of its own type.
constexpr std::int32_t RED_POINT_EVENTS[] = {
    GE_INVEST_VIEW_CLOSED, GE_JITIAN_DONE,  GE_REWARD_REFRESH, GE_REWARD_TIME_CHANGED,
    GE_ITEM_CHANGED,       GE_RANK_CHANGED, GE_TASK_COMPLETED,
};

} // namespace

void MainBtn::Start()
{
    SetFeedsScreenOnly(true);
    if (m_redPoint)
        m_redPoint->SetActive(false);
    // Sets the point right away; otherwise it would stay hidden until the first period ends or an
    // event comes.
    Refresh();
    m_events.Listen(this, RED_POINT_EVENTS);
}

void MainBtn::Update()
{
    m_updateTime += m_clock.Take();
    // With 4.9 seconds gathered, a frame of 0.3 gives 5.2 and refreshes; the timer then restarts
    // at 0, not 0.2.
    if (m_updateTime >= UPDATE_RED_POINT_TIME)
    {
        // No carry-over: a long frame refreshes once and the next refresh is a full period away.
        Refresh();
        m_updateTime = 0.0f;
    }
}

void MainBtn::OnDestroy()
{
    m_events.Clear();
}

void MainBtn::OnEvent(GameEvent& e)
{
    if (RefreshesOn(m_type, e.GetEventType()))
        Refresh();
}

void MainBtn::Refresh()
{
    if (m_redPoint)
        m_redPoint->SetActive(RedPointRule(m_type));
}

bool MainBtn::RedPointRule(Type type)
{
    switch (type)
    {
    case Type::Invest:
        return InvestManager::Instance().CanInvest();
    case Type::Jitian:
        return JitianManager::Instance().CanJitian();
    case Type::Battle:
        return false; // battles have no red point
    case Type::Reward:
        return RewardManager::Instance().CanGetReward();
    case Type::Box:
        return BoxManager::HasAnyBox();
    case Type::Rank:
        return RankManager::Instance().CanClaim();
    case Type::Task:
        return TaskManager::Instance().CanClaim();
    }
    // Reached only by a value outside the enum, such as a number in the layout that names no type.
    return false;
}

bool MainBtn::RefreshesOn(Type type, std::int32_t eventId)
{
    switch (type)
    {
    case Type::Invest:
        // Gold changes do not refresh this point at once; an investment that becomes affordable
        // shows at the next timed refresh.
        return eventId == GE_INVEST_VIEW_CLOSED;
    case Type::Battle:
        return false;
    case Type::Jitian:
        return eventId == GE_JITIAN_DONE;
    case Type::Reward:
        return eventId == GE_REWARD_REFRESH || eventId == GE_REWARD_TIME_CHANGED;
    case Type::Box:
        return eventId == GE_ITEM_CHANGED;
    case Type::Rank:
        return eventId == GE_RANK_CHANGED;
    case Type::Task:
        return eventId == GE_TASK_COMPLETED;
    }
    return false;
}
