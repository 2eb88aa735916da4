#pragma once
// Registry of every Singleton<T> instance made, so tests can start each case from nothing.

#include <functional>
#include <vector>

class Singletons
{
public:
    // Destroys every singleton made so far, newest first. Registered with engine::StaticResets, which
    // the test fixtures call.
    static void ResetAllForTests();
    // Used by Singleton<T>; registers how to destroy one instance.
    static void Register(std::function<void()> reset);

private:
    static std::vector<std::function<void()>>& Resets();
};
