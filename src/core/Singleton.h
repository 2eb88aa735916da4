#pragma once
// The game's managers are process-wide singletons, created on first use and never torn down in play.
// Tests need a fresh game per case, so every instance made through Singleton<T> is registered and
// Singletons::ResetAllForTests destroys them all; the next Instance() builds a new one.
//
//     class BuffManager : public Singleton<BuffManager> { friend class Singleton<BuffManager>; ... };
//     BuffManager::Instance().Init();

#include "core/Singletons.h"

#include <memory>

template <typename T> class Singleton
{
public:
    static T& Instance()
    {
        if (!Slot())
        {
            Slot().reset(new T());
            Singletons::Register([] { Slot().reset(); });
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
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
