#pragma once
// Shared pieces of the engine tests: a fixture that starts every case from an empty engine, a component
// that writes each life-cycle step it receives into a journal, and a temporary folder.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace enginetest
{

using Journal = std::vector<std::string>;

// Writes "<tag>.<Step>" for every step. Hooks let a case act from inside a step.
class Probe : public engine::CloneableComponent<Probe>
{
public:
    Probe(std::string tag, Journal* journal) : m_tag(std::move(tag)), m_journal(journal) {}

    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    int updates = 0;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Step("OnEnable", onEnable); }
    void Start() override { Step("Start", onStart); }
    void Update() override
    {
        ++updates;
        Step("Update", onUpdate);
    }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override
    {
        m_journal->push_back(m_tag + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { m_journal->push_back(m_tag + ".Quit"); }

private:
    void Step(const char* name, const std::function<void(Probe&)>& hook)
    {
        m_journal->push_back(m_tag + "." + name);
        if (hook)
            hook(*this);
    }
    std::string m_tag;
    Journal* m_journal;
};

// A component without a way to copy itself.
class Uncopyable : public engine::Component
{
};

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        clock = engine::StaticResets::ResetAll();
    }
    void TearDown() override { engine::StaticResets::ResetAll(); }

    // The journal since the last call.
    Journal Take()
    {
        Journal out;
        out.swap(journal);
        return out;
    }
    void Frames(int n, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < n; ++i)
            engine::Engine::Frame(dt);
    }

    std::shared_ptr<engine::FakeClock> clock;
    Journal journal;
};

using TempDir = TempFolder;

} // namespace enginetest
