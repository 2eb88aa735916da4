#pragma once
// The real managers on the test tables (GameFixture) with a scene holding only the shared panels: the shop,
// the reward dialog, the confirmation and the tip, built from their shipped layout files under a "Canvas".
// Rewarded videos come from a FakeAdService and purchases from a FakeStoreService that the test drives.
// Frames go through the engine's whole loop.

#include "engine/ComponentRegistry.h"
#include "support/FakeStoreService.h"
#include "ui/support/CanvasFixture.h"
#include "ui/support/FakeAdService.h"

#include <memory>

class DialogFixture : public CanvasFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Unloads the scene and builds it again, as a scene change does.
    void ReloadScene();

    std::shared_ptr<FakeAdService> m_ads = std::make_shared<FakeAdService>();
    std::shared_ptr<FakeStoreService> m_store = std::make_shared<FakeStoreService>();

private:
    void LoadScene();

    engine::ComponentRegistry m_registry;
};
