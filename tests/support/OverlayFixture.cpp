/*
 * Drives a freshly reset engine frame by frame on a fake clock and reaches widgets through the
 * overlay canvas. SetUp has to run first, since it supplies the clock that the frame helpers
 * advance. The visibility, text and click helpers share one lookup, so a missing canvas or object
 * gives a failed result, not a crash.
 */
#include "support/OverlayFixture.h"

#include "app/GameComposition.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "platform/OverlayCanvas.h"
#include "platform/Services.h"

void OverlayFixture::SetUp()
{
    engine::Log::SetConsole(false);
    m_clock = engine::StaticResets::ResetAll();
    GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
}

void OverlayFixture::TearDown()
{
    engine::StaticResets::ResetAll();
}

void OverlayFixture::Frames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves first, so code that reads the time during this frame already sees it dt
        // later.
        m_clock->AdvanceSeconds(dt);
        engine::Engine::Frame(dt);
    }
}

void OverlayFixture::RunSeconds(float seconds, float dt)
{
    // Adding 0.5 rounds to the nearest whole frame, so 1 second at 1/30 gives 30 frames even if
    // the division lands just below 30.
    Frames(static_cast<int>(seconds / dt + 0.5f), dt);
}

engine::GameObject* OverlayFixture::Find(const std::string& path)
{
    platform::OverlayCanvas* canvas = platform::OverlayCanvas::Find();
    return canvas ? canvas->Owner().FindChild(path) : nullptr;
}

bool OverlayFixture::IsShown(const std::string& path)
{
    engine::GameObject* o = Find(path);
    return o && o->ActiveInHierarchy();
}

std::string OverlayFixture::TextOf(const std::string& path)
{
    engine::GameObject* o = Find(path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "<no label at " + path + ">";
}

bool OverlayFixture::Click(const std::string& path)
{
    engine::GameObject* o = Find(path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
}
