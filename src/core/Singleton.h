#pragma once
// The game's managers are process-wide singletons, created on first use and never torn down in play.
// Tests need a fresh game per case, so every instance made through Singleton<T> is registered and
// Singletons::ResetAllForTests destroys them all; the next Instance() builds a new one.
//
//     class BuffManager : public Singleton<BuffManager> { friend class Singleton<BuffManager>; ... };
//     BuffManager::Instance().Init();
//
// One accessor per class: the managers are reached by Instance(); the three that own an engine object
// or the frame's bus (EventManager, UpdatorManager, GameDataManager) by GetInstance(), which hides the
// base's Instance(). Panels are found by their own GetInstance().
//
// Process exit destroys none of them: static destruction runs in the reverse order of first use, so a
// manager whose destructor unregisters from the tick driver or the event bus would otherwise reach a
// driver or bus already freed. The pointer itself has no destructor, so Exists() stays readable to the
// end of the process.

#include "core/Singletons.h"

#include <utility>

template <typename T> class Singleton
{
public:
    static T& Instance()
    {
        if (!Slot())
        {
            Slot() = new T();
            Singletons::Register([] { delete std::exchange(Slot(), nullptr); });
        }
        return *Slot();
    }
    static bool Exists() { return Slot() != nullptr; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static T*& Slot()
    {
        static T* instance = nullptr;
        return instance;
    }
};
