/*
 * Registers a builder that puts the "Launch" scene together in code. Nothing is built at
 * registration: the tree is made when the builder is called with a scene. It then stacks canvas,
 * view, progress bar and a hidden error panel, and finally gives the controller on the view
 * pointers to the parts it drives.
 */
#include "app/BootScene.h"

#include "core/Launch.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

void BootScene::RegisterFallback()
{
    // A builder registered earlier wins, so a layout for this scene has to be registered before
    // this call.
    if (engine::SceneManager::HasSceneBuilder("Launch"))
        return;
    // Built in code for now; the layout file for this scene replaces it.
    engine::SceneManager::RegisterSceneBuilder(
        "Launch",
        [](engine::Scene& scene)
        {
            // The same object names as the layout: Canvas/LaunchView
            // with the controller, ProgressBar below.
            engine::GameObject* canvas = scene.CreateObject("Canvas");
            canvas->Transform() = engine::RectTransform::Stretch();
            engine::GameObject* view = engine::GameObject::Create("LaunchView", canvas);
            view->Transform() = engine::RectTransform::Stretch();

            engine::GameObject* bar = engine::GameObject::Create("ProgressBar", view);
            // Both anchors are one point, so sizeDelta below is the bar's full size, 560 by 32,
            // and does not grow with the view.
            bar->Transform().anchorMin = {0.5f, 0.0f};
            bar->Transform().anchorMax = {0.5f, 0.0f};
            bar->Transform().pivot = {0.5f, 0.0f};
            bar->Transform().anchoredPosition = {0.0f, 1080.0f};
            bar->Transform().sizeDelta = {560.0f, 32.0f};
            auto* image = bar->AddComponent<engine::Image>();
            image->SetFillMethod(engine::FillMethod::Horizontal);
            image->SetFillAmount(0.0f);

            engine::GameObject* error = engine::GameObject::Create("Error", view);
            // Copies the finished bar's anchors, pivot and position, so moving the bar moves the
            // panel too; only the size differs.
            error->Transform() = bar->Transform();
            error->Transform().sizeDelta = {640.0f, 200.0f};
            error->SetActive(false);
            engine::GameObject* text = engine::GameObject::Create("Text", error);
            text->Transform() = engine::RectTransform::Stretch();
            auto* label = text->AddComponent<engine::Label>();
            label->SetWrap(true);

            auto* launch = view->AddComponent<Launch>();
            launch->m_progressBar = image;
            launch->m_errorPanel = error;
            launch->m_errorText = label;
        });
}
