/*
 * Resolves every widget path in one place: Object() puts "Canvas/" before the path and looks the
 * object up, and the readers and Click() then ask that object for its Label or Button. A wrong
 * path or missing component records a non-fatal test failure and yields a harmless value, so the
 * test carries on instead of crashing.
 */
#include "ui/support/CanvasFixture.h"

#include "app/GameComposition.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

void CanvasFixture::InstallComposition()
{
    GameComposition::Install();
}

void CanvasFixture::Play(double seconds, float dt)
{
    // The loop runs whole frames, so 0.6 s at a dt of 0.25 plays three. The 1e-9 stops an extra
    // frame when the added-up steps fall just short of `seconds`.
    for (double t = 0.0; t + 1e-9 < seconds; t += dt)
        EngineFrame(dt);
}

engine::GameObject* CanvasFixture::Object(const std::string& path)
{
    engine::GameObject* object = engine::GameObject::Find("Canvas/" + path);
    if (!object)
        ADD_FAILURE() << "no object Canvas/" << path;
    return object;
}

std::string CanvasFixture::Text(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    if (!label)
    {
        ADD_FAILURE() << "no label at Canvas/" << path;
        return "<no label at " + path + ">";
    }
    return label->Text();
}

bool CanvasFixture::Visible(const std::string& path)
{
    // A missing object fails the test here too, so a mistyped path can't pass as hidden.
    engine::GameObject* object = Object(path);
    return object && object->ActiveInHierarchy();
}

bool CanvasFixture::Interactable(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    // EXPECT_NE doesn't leave the function, so the return below still has to guard against null.
    EXPECT_NE(button, nullptr) << "no button at " << path;
    return button && button->Interactable();
}

bool CanvasFixture::Dimmed(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    EXPECT_NE(button, nullptr) << "no button at " << path;
    return button && button->Dimmed();
}

bool CanvasFixture::Click(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button)
    {
        ADD_FAILURE() << "no button at Canvas/" << path;
        return false;
    }
    return button->Click();
}
