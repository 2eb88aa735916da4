#include "core/EventManager.h"

#include "CoreTest.h"
#include "core/GameEventId.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// Records every delivery as "<name>:<event id>[:<first parameter>]" into a shared log, and runs an
// optional action inside OnEvent.
class Recorder : public IEventReceiver
{
public:
    Recorder(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnEvent(GameEvent& e) override
    {
        std::string line = m_name + ":" + std::to_string(e.GetEventType());
        if (auto p = e.GetParamDataByIndex(0))
            line += ":" + std::to_string(*p);
        m_log.push_back(line);
        if (onEvent)
            onEvent(e);
    }
    std::function<void(GameEvent&)> onEvent;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class EventManagerTest : public CoreTest
{
protected:
    EventManager& Bus() { return EventManager::GetInstance(); }
    std::vector<std::string> m_log;
    Recorder m_a{"A", m_log};
    Recorder m_b{"B", m_log};
    Recorder m_c{"C", m_log};
};

const std::string ROLE_UP = std::to_string(GE_ROLE_LEVEL_UP);
const std::string NEW_DAY = std::to_string(GE_NEW_DAY);

} // namespace

// Two receivers registered A then B: B hears the event first; a duplicate registration is called once.
TEST_F(EventManagerTest, SendCallsLastRegisteredFirstAndEachReceiverOnce)
{
    Bus().RegisterEventReceiver(&m_a, GE_ROLE_LEVEL_UP);
    Bus().RegisterEventReceiver(&m_b, GE_ROLE_LEVEL_UP);
    Bus().RegisterEventReceiver(&m_a, GE_ROLE_LEVEL_UP);
    Bus().RegisterEventReceiver(nullptr, GE_ROLE_LEVEL_UP);

    Bus().SendEvent(GE_ROLE_LEVEL_UP, 3);

    EXPECT_EQ(m_log, (std::vector<std::string>{"B:" + ROLE_UP + ":3", "A:" + ROLE_UP + ":3"}));
}

// Only receivers of the sent id are called.
TEST_F(EventManagerTest, SendReachesOnlyReceiversOfThatId)
{
    Bus().RegisterEventReceiver(&m_a, GE_ROLE_LEVEL_UP);
    Bus().RegisterEventReceiver(&m_b, GE_NEW_DAY);

    Bus().SendEvent(GE_NEW_DAY);

    EXPECT_EQ(m_log, (std::vector<std::string>{"B:" + NEW_DAY}));
}

// Unregistering the last receiver removes the id; sending it then does nothing and leaves the type unset.
TEST_F(EventManagerTest, UnregisteringLastReceiverRemovesTheId)
{
    Bus().RegisterEventReceiver(&m_a, GE_GOLD_CHANGED);
    Bus().RegisterEventReceiver(&m_b, GE_GOLD_CHANGED);
    Bus().UnRegisterEventReceiver(&m_a, GE_GOLD_CHANGED);
    EXPECT_TRUE(Bus().HasReceivers(GE_GOLD_CHANGED));
    Bus().UnRegisterEventReceiver(&m_b, GE_GOLD_CHANGED);
    EXPECT_FALSE(Bus().HasReceivers(GE_GOLD_CHANGED));
    Bus().UnRegisterEventReceiver(&m_b, GE_GOLD_CHANGED); // no container: nothing happens

    GameEvent e;
    Bus().SendEvent(GE_GOLD_CHANGED, e);

    EXPECT_EQ(e.GetEventType(), 0);
    EXPECT_TRUE(m_log.empty());
}

// Two posted events wait for the tick, arrive in posting order, and a second tick delivers nothing.
TEST_F(EventManagerTest, PostedEventsArriveOnTickInPostingOrder)
{
    Bus().RegisterEventReceiver(&m_a, GE_ROLE_LEVEL_UP);
    Bus().RegisterEventReceiver(&m_a, GE_NEW_DAY);
    GameEvent withParam;
    withParam.AddParamData(7);
    Bus().PostEvent(GE_ROLE_LEVEL_UP, withParam);
    Bus().PostEvent(GE_NEW_DAY);
    EXPECT_TRUE(m_log.empty());

    Bus().UpdateByTime(0.033f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"A:" + ROLE_UP + ":7", "A:" + NEW_DAY}));
    EXPECT_EQ(Bus().QueuedCount(), 0u);

    Bus().UpdateByTime(0.033f);
    EXPECT_EQ(m_log.size(), 2u);
}

// A posted event goes to the receivers of delivery time: one that registered after the post hears it,
// and an id nobody listens to by then is dropped.
TEST_F(EventManagerTest, PostedEventFindsReceiversAtDeliveryTime)
{
    Bus().PostEvent(GE_DATA_INIT_COMPLETE);
    Bus().PostEvent(GE_JITIAN_DONE);
    Bus().RegisterEventReceiver(&m_a, GE_DATA_INIT_COMPLETE);

    Bus().UpdateByTime(0.0f);

    EXPECT_EQ(m_log, (std::vector<std::string>{"A:" + std::to_string(GE_DATA_INIT_COMPLETE)}));
    EXPECT_EQ(Bus().QueuedCount(), 0u);
}

// Regression: an event posted by a receiver while the queue is being delivered was either lost or
// corrupted the queue being walked. It now waits for the next tick, behind nothing and lost by nobody.
TEST_F(EventManagerTest, EventPostedDuringQueuedDeliveryArrivesNextTick)
{
    Bus().RegisterEventReceiver(&m_a, GE_LEVEL_UP_TYPE_CHANGED);
    Bus().RegisterEventReceiver(&m_b, GE_JITIAN_DONE);
    m_a.onEvent = [&](GameEvent&)
    {
        Bus().PostEvent(GE_JITIAN_DONE);
        Bus().PostEvent(GE_JITIAN_DONE);
    };
    Bus().PostEvent(GE_LEVEL_UP_TYPE_CHANGED);
    Bus().PostEvent(GE_LEVEL_UP_TYPE_CHANGED);

    Bus().UpdateByTime(0.0f);
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_EQ(Bus().QueuedCount(), 4u);

    m_a.onEvent = nullptr;
    Bus().UpdateByTime(0.0f);
    const std::string jitian = "B:" + std::to_string(GE_JITIAN_DONE);
    EXPECT_EQ(m_log, (std::vector<std::string>{"A:" + std::to_string(GE_LEVEL_UP_TYPE_CHANGED),
                                               "A:" + std::to_string(GE_LEVEL_UP_TYPE_CHANGED), jitian,
                                               jitian, jitian, jitian}));
    EXPECT_EQ(Bus().QueuedCount(), 0u);
}

// A receiver that unregisters itself during delivery, even as the id's last receiver (which removes the
// id's container), lets the walk finish: the receivers below it are still called.
TEST_F(EventManagerTest, ReceiverMayUnregisterItselfDuringDelivery)
{
    Bus().RegisterEventReceiver(&m_a, GE_ITEM_ADDED);
    Bus().RegisterEventReceiver(&m_b, GE_ITEM_ADDED);
    m_b.onEvent = [&](GameEvent&) { Bus().UnRegisterEventReceiver(&m_b, GE_ITEM_ADDED); };
    m_a.onEvent = [&](GameEvent&) { Bus().UnRegisterEventReceiver(&m_a, GE_ITEM_ADDED); };

    Bus().SendEvent(GE_ITEM_ADDED, 5);

    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_FALSE(Bus().HasReceivers(GE_ITEM_ADDED));
}

// A receiver that sends the id being delivered gets a nested delivery that completes before the outer
// one goes on; a receiver added during a delivery is not called for it.
TEST_F(EventManagerTest, NestedSendCompletesBeforeOuterDeliveryContinues)
{
    Bus().RegisterEventReceiver(&m_a, GE_GOLD_REWARDED);
    Bus().RegisterEventReceiver(&m_b, GE_GOLD_REWARDED);
    int sends = 0;
    m_b.onEvent = [&](GameEvent&)
    {
        if (++sends == 1)
        {
            Bus().RegisterEventReceiver(&m_c, GE_GOLD_REWARDED);
            Bus().SendEvent(GE_GOLD_REWARDED);
        }
    };

    Bus().SendEvent(GE_GOLD_REWARDED);

    const std::string id = ":" + std::to_string(GE_GOLD_REWARDED);
    // Outer: B, (nested: C, B, A), then A.
    EXPECT_EQ(m_log, (std::vector<std::string>{"B" + id, "C" + id, "B" + id, "A" + id, "A" + id}));
}

// Parameters: index 0 of an event without parameters and any negative index yield nothing.
TEST(GameEventTest, ParameterLookupOutsideTheListYieldsNothing)
{
    GameEvent empty;
    GameEvent two;
    two.AddParamData(4);
    two.AddParamData(9);
    struct Case
    {
        const GameEvent* e;
        int index;
        std::optional<std::int32_t> expected;
    };
    for (const Case& c :
         {Case{&empty, 0, std::nullopt}, Case{&empty, -1, std::nullopt}, Case{&two, -1, std::nullopt},
          Case{&two, 0, 4}, Case{&two, 1, 9}, Case{&two, 2, std::nullopt}})
        EXPECT_EQ(c.e->GetParamDataByIndex(c.index), c.expected) << "index " << c.index;
}
