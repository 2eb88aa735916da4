// The scoped registration the views keep: what it registers is unregistered when it goes, once, and a
// copy of its owner starts with none.

#include "core/EventSubscription.h"

#include "CoreTest.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/Singletons.h"

#include <memory>
#include <optional>

namespace
{

class Counter : public IEventReceiver
{
public:
    void OnEvent(GameEvent&) override { ++heard; }
    int heard = 0;
};

// A receiver that keeps its subscription as a member, as the views do.
struct View : Counter
{
    EventSubscription events;
};

class EventSubscriptionTest : public CoreTest
{
protected:
    static EventManager& Bus() { return EventManager::GetInstance(); }
};

} // namespace

// Each id is registered once however often it is asked for, and every one is heard.
TEST_F(EventSubscriptionTest, ListensToEachIdOnce)
{
    View view;
    view.events.Listen(&view, {GE_GOLD_CHANGED, GE_NEW_DAY});
    view.events.Listen(&view, {GE_GOLD_CHANGED});
    Bus().SendEvent(GE_GOLD_CHANGED);
    Bus().SendEvent(GE_NEW_DAY);
    EXPECT_EQ(view.heard, 2);
    EXPECT_TRUE(view.events.IsListening());
}

// Regression guard for what every view wrote by hand: a receiver that goes leaves no registration
// behind, so no later event reaches freed memory (ASan would report it).
TEST_F(EventSubscriptionTest, GoingUnregisters)
{
    auto view = std::make_unique<View>();
    view->events.Listen(view.get(), {GE_GOLD_CHANGED});
    ASSERT_TRUE(Bus().HasReceivers(GE_GOLD_CHANGED));
    view.reset();
    EXPECT_FALSE(Bus().HasReceivers(GE_GOLD_CHANGED));
    Bus().SendEvent(GE_GOLD_CHANGED);
}

// Clear ends the registrations early (a view hidden), and listening again works.
TEST_F(EventSubscriptionTest, ClearThenListenAgain)
{
    View view;
    view.events.Listen(&view, {GE_DIAMOND_CHANGED});
    view.events.Clear();
    EXPECT_FALSE(view.events.IsListening());
    Bus().SendEvent(GE_DIAMOND_CHANGED);
    EXPECT_EQ(view.heard, 0);
    view.events.Listen(&view, {GE_DIAMOND_CHANGED});
    Bus().SendEvent(GE_DIAMOND_CHANGED);
    EXPECT_EQ(view.heard, 1);
}

// A copy (Instantiate copies components) listens to nothing until it registers itself, and its going
// leaves the original's registrations alone.
TEST_F(EventSubscriptionTest, ACopyStartsWithNone)
{
    View original;
    original.events.Listen(&original, {GE_GOLD_CHANGED});
    {
        std::optional<View> copy(original);
        EXPECT_FALSE(copy->events.IsListening());
        copy->events.Listen(&*copy, {GE_GOLD_CHANGED});
    }
    Bus().SendEvent(GE_GOLD_CHANGED);
    EXPECT_EQ(original.heard, 1);
}

// A subscription that outlives the bus (the end of a test or of the process) has nothing left to undo.
TEST_F(EventSubscriptionTest, OutlivingTheBus)
{
    View view;
    view.events.Listen(&view, {GE_GOLD_CHANGED});
    Singletons::ResetAllForTests();
    ASSERT_FALSE(EventManager::Exists());
    view.events.Clear();
    EXPECT_FALSE(view.events.IsListening());
    EXPECT_FALSE(EventManager::Exists()) << "clearing must not make a new bus";
}
