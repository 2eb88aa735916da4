/*
 * Creates engine objects and overwrites their transforms, so that a box's numbers give its
 * rectangle directly.
 */
#include "support/TestCanvas.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;

GameObject* TestCanvas::Make()
{
    GameObject* canvas = SceneManager::GetActiveScene().CreateObject("Canvas");
    canvas->Transform() = RectTransform::Stretch();
    return canvas;
}

GameObject* TestCanvas::Box(const std::string& name, GameObject* parent, float x, float y, float w, float h)
{
    GameObject* box = GameObject::Create(name, parent);
    RectTransform& t = box->Transform();
    // Equal anchors make sizeDelta the full size, and the pivot at the same corner makes the
    // position that corner's offset.
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.0f, 0.0f};
    t.anchoredPosition = {x, y};
    t.sizeDelta = {w, h};
    return box;
}
