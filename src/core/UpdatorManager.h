#pragma once
// The tick driver: calls every registered updater once per frame with the frame time, from the last
// registered to the first, then lets the save store flush what the frame wrote. It lives on a
// persistent engine object "UpdatorManager" (made on the first GetInstance) whose UpdatorTicker
// component the engine updates every frame.

#include "core/IUpdator.h"
#include "core/Singleton.h"

#include <vector>

class UpdatorTicker;

class UpdatorManager : public Singleton<UpdatorManager>
{
    friend class Singleton<UpdatorManager>;
    // GetInstance is the only way in.
    using Singleton<UpdatorManager>::Instance;

public:
    // The one accessor: it also makes the driver's persistent engine object on the first call.
    static UpdatorManager& GetInstance();

    // The first call registers the event bus as the first updater; later calls do nothing.
    void Init();
    // A second registration of the same updater is ignored; null is ignored.
    void AddUpdator(IUpdator* updator);
    // Removing an updater that is not registered does nothing.
    void RemoveUpdator(IUpdator* updator);

    // One frame: the updaters from last to first, with the count taken before the walk (an updater
    // added during the walk is first ticked next frame), then SaveDataTools::Update.
    void Tick(float deltaTime);

    bool IsInit() const { return m_init; }
    const std::vector<IUpdator*>& Updators() const { return m_updatorList; }
    // The ticker component that drives this instance; a ticker left over from an earlier instance
    // (tests reset the singletons) stays idle.
    const UpdatorTicker* Ticker() const { return m_ticker; }

private:
    UpdatorManager() = default;
    void AttachToEngine();

    std::vector<IUpdator*> m_updatorList;
    bool m_init = false;
    UpdatorTicker* m_ticker = nullptr;
};
