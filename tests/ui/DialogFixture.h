#pragma once
// The real managers on the real tables with a scene holding only the shared panels: the shop, the
// reward dialog, the confirmation and the tip, built from their shipped layout files under a
// "Canvas". Rewarded videos come from a FakeAdService and purchases from a FakeStoreService that the
// test drives. Frames go through the engine's whole loop.

#include <memory>
#include <string>

#include "engine/ComponentRegistry.h"
#include "support/FakeStoreService.h"
#include "support/GameFixture.h"
#include "ui/FakeAdService.h"

namespace engine
{
class GameObject;
}

class DialogFixture : public GameFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Engine frames of `dt` until `seconds` have passed.
    void Play(double seconds, float dt = FRAME);
    // Unloads the scene and builds it again, as a scene change does.
    void ReloadScene();

    // Under "Canvas"; a missing object or widget fails the test.
    engine::GameObject* Object(const std::string& path);
    std::string Text(const std::string& path);
    bool Visible(const std::string& path);
    bool Click(const std::string& path);

    std::shared_ptr<FakeAdService> m_ads = std::make_shared<FakeAdService>();
    std::shared_ptr<FakeStoreService> m_store = std::make_shared<FakeStoreService>();

private:
    void LoadScene();

    engine::ComponentRegistry m_registry;
};
