#include "app/BootScene.h"

#include "core/Launch.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

void BootScene::RegisterFallback()
{
    if (engine::SceneManager::HasSceneBuilder("Launch"))
        return;
    // Built in code for now; the layout file for this scene replaces it.
    engine::SceneManager::RegisterSceneBuilder("Launch", [](engine::Scene& scene) {
        engine::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->Transform() = engine::RectTransform::Stretch();

        engine::GameObject* bar = engine::GameObject::Create("ProgressBar", canvas);
        bar->Transform().anchorMin = {0.5f, 0.8f};
        bar->Transform().anchorMax = {0.5f, 0.8f};
        bar->Transform().sizeDelta = {560.0f, 24.0f};
        auto* image = bar->AddComponent<engine::Image>();
        image->SetFillMethod(engine::FillMethod::Horizontal);
        image->SetFillAmount(0.0f);

        engine::GameObject* controller = engine::GameObject::Create("Launch", canvas);
        controller->AddComponent<Launch>()->m_progressBar = image;
    });
}
