#include "core/UpdatorManager.h"

#include "CoreTest.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorTicker.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// Logs "<name>@<time>" each tick into a shared log and runs an optional action.
class RecordingUpdator : public IUpdator
{
public:
    RecordingUpdator(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void UpdateByTime(float time) override
    {
        m_log.push_back(m_name + "@" + std::to_string(time));
        if (onTick)
            onTick();
    }
    std::function<void()> onTick;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Logs the id of every event it hears.
class LoggingReceiver : public IEventReceiver
{
public:
    explicit LoggingReceiver(std::vector<std::string>& log) : m_log(log) {}
    void OnEvent(GameEvent& e) override { m_log.push_back("event " + std::to_string(e.GetEventType())); }

private:
    std::vector<std::string>& m_log;
};

class UpdatorManagerTest : public CoreTest
{
protected:
    UpdatorManager& Driver() { return UpdatorManager::GetInstance(); }
    std::vector<std::string> m_log;
    RecordingUpdator m_first{"first", m_log};
    RecordingUpdator m_second{"second", m_log};
    RecordingUpdator m_third{"third", m_log};
};

std::string At(const char* name, float time)
{
    return std::string(name) + "@" + std::to_string(time);
}

} // namespace

// The first GetInstance makes the persistent "UpdatorManager" object, whose component ticks the driver
// with the engine's frame time, and keeps doing so across a scene change.
TEST_F(UpdatorManagerTest, PersistentObjectTicksEveryFrame)
{
    engine::SceneManager::RegisterSceneBuilder("Other", [](engine::Scene&) {});
    Driver().AddUpdator(&m_first);
    engine::GameObject* object = engine::GameObject::Find("UpdatorManager");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_NE(object->GetComponent<UpdatorTicker>(), nullptr);

    engine::Engine::Frame(0.25f);
    engine::SceneManager::LoadScene("Other");
    engine::Engine::Frame(0.5f);
    engine::Engine::Frame(0.5f);

    EXPECT_EQ(m_log, (std::vector<std::string>{At("first", 0.25f), At("first", 0.5f), At("first", 0.5f)}));
}

// Init puts the event bus first, once; a duplicate registration is ticked once; updaters tick from the
// last registered to the first, all with the same frame time.
TEST_F(UpdatorManagerTest, TicksFromLastToFirstOncePerFrame)
{
    Driver().Init();
    Driver().Init();
    Driver().AddUpdator(&m_first);
    Driver().AddUpdator(&m_second);
    Driver().AddUpdator(&m_first);
    Driver().AddUpdator(nullptr);
    ASSERT_EQ(Driver().Updators().size(), 3u);
    EXPECT_EQ(Driver().Updators()[0], &EventManager::GetInstance());

    Driver().Tick(0.1f);

    EXPECT_EQ(m_log, (std::vector<std::string>{At("second", 0.1f), At("first", 0.1f)}));
}

// An updater added during the walk (as managers do while the bus delivers at boot) is first ticked in the
// next frame; removing an updater that is not registered changes nothing.
TEST_F(UpdatorManagerTest, UpdatorAddedDuringWalkStartsNextFrame)
{
    Driver().AddUpdator(&m_first);
    m_first.onTick = [&] { Driver().AddUpdator(&m_second); };
    Driver().RemoveUpdator(&m_third);

    Driver().Tick(0.1f);
    EXPECT_EQ(m_log, (std::vector<std::string>{At("first", 0.1f)}));

    m_log.clear();
    Driver().Tick(0.2f);
    EXPECT_EQ(m_log, (std::vector<std::string>{At("second", 0.2f), At("first", 0.2f)}));

    m_log.clear();
    Driver().RemoveUpdator(&m_second);
    Driver().Tick(0.3f);
    EXPECT_EQ(m_log, (std::vector<std::string>{At("first", 0.3f)}));
}

// In one frame the other updaters run, then the bus delivers what they posted, then the store flushes
// what the frame wrote.
TEST_F(UpdatorManagerTest, BusDeliversAfterUpdatorsAndStoreFlushesLast)
{
    LoggingReceiver receiver(m_log);
    EventManager::GetInstance().RegisterEventReceiver(&receiver, GE_JITIAN_DONE);
    EventManager::GetInstance().RegisterEventReceiver(&receiver, GE_SAVE_BEGIN);
    Driver().Init();
    Driver().AddUpdator(&m_first);
    m_first.onTick = []
    {
        EventManager::GetInstance().PostEvent(GE_JITIAN_DONE);
        SaveDataTools::SetInt("save_key_jitian_count", 1);
    };

    Driver().Tick(0.1f);

    EXPECT_EQ(m_log, (std::vector<std::string>{At("first", 0.1f), "event " + std::to_string(GE_JITIAN_DONE),
                                               "event " + std::to_string(GE_SAVE_BEGIN)}));
    EXPECT_FALSE(SaveDataTools::NeedSave());
}
