#pragma once
// The boot screen's controller, on scene "Launch". When the screen starts it sets the frame rate,
// starts the services and the tick loop, asks the config loader for every table and loads scene "Game"
// with its activation held. While that load runs, the progress bar shows its progress. When the loader
// posts GE_DATA_INIT_COMPLETE, the feature managers are initialised once (by the hook the composition
// installs) and the game scene may appear. When a table cannot be read at all, the boot screen shows
// which and why in its error text instead of a bar that never fills, and the run counts as failed.

#include "core/IEventReceiver.h"
#include "engine/Component.h"
#include "engine/FieldVisitor.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class AsyncOperation;
} // namespace engine

class Launch : public engine::Component, public IEventReceiver
{
public:
    // Settings of the boot screen. The progress bar may be missing (nothing is shown then).
    engine::Image* m_progressBar = nullptr;
    // The bar's background, hidden with the bar when the boot fails.
    engine::GameObject* m_progressTrack = nullptr;
    // Hidden until the boot fails; then the panel shows the failure in its text, in the player's
    // language.
    engine::GameObject* m_errorPanel = nullptr;
    engine::Label* m_errorText = nullptr;
    int m_targetFrameRate = 30;

    // Layout fields: "m_progressBar" (a child path with an Image), "m_progressTrack", "m_errorPanel" and
    // "m_errorText" (children, the last with a Label), each may be left out; "m_targetFrameRate".
    void Fields(engine::FieldVisitor& f)
    {
        f("m_progressBar", m_progressBar, engine::FieldNeed::Optional);
        f("m_progressTrack", m_progressTrack, engine::FieldNeed::Optional);
        f("m_errorPanel", m_errorPanel, engine::FieldNeed::Optional);
        f("m_errorText", m_errorText, engine::FieldNeed::Optional);
        f("m_targetFrameRate", m_targetFrameRate);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;

    // The game's own steps of the boot, installed by the game's composition at start, since core knows
    // no manager by name. A step left empty is skipped (without a table load the game scene stays held).
    struct Steps
    {
        // After the purchase service, before the tick loop: analytics and the ad service.
        std::function<void()> startServices;
        // Starts the asynchronous read of every table; the loader posts GE_DATA_INIT_COMPLETE.
        std::function<void()> loadTables;
        // Once, when the tables are in: the managers in their boot order.
        std::function<void()> initGameManagers;
        // Why the tables will never be in (the file and the fault); empty while the load may still end.
        std::function<std::string()> loadFailure;
    };
    static void SetSteps(Steps steps);
    // What stops the boot for good, as loadFailure says it; empty while none does.
    static std::string BootFailure();

    bool IsGameManagerInit() const { return m_initGameManager; }
    const std::shared_ptr<engine::AsyncOperation>& GameSceneLoad() const { return m_async; }

private:
    // Does nothing once the managers were initialised: their Init operations must run once per process.
    void InitGameManager();

    void ShowFailure(const std::string& failure);

    std::shared_ptr<engine::AsyncOperation> m_async;
    bool m_initGameManager = false;
    bool m_failureShown = false;
};
