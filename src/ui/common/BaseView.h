#pragma once
// The base of the panels reached through a static GetInstance(): every panel is a direct child of the
// UI root, the object "Canvas" of the game scene, found by its object name whether it is shown or not.
//
//   class TipInfoView : public ViewComponent<TipInfoView> { ... };   // see ViewComponent.h
//   TipInfoView* tip = BaseView::GetInstance<TipInfoView>("TipInfoView");
//
// Panel life cycle (the engine's): the first showing runs Awake (button listeners are attached there),
// every showing OnEnable, and Start runs once before the first visible frame. Fields may be set while
// the panel is hidden.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

class BaseView : public engine::Component
{
public:
    static constexpr const char* ROOT_NAME = "Canvas";

    // The UI root: the cached one while it exists, otherwise the object named "Canvas", then cached.
    // Null when there is none.
    static engine::GameObject* GetRoot();
    // The T on the root's direct child named `name`, shown or hidden; null when there is none.
    template <typename T> static T* GetInstance(const std::string& name)
    {
        engine::GameObject* root = GetRoot();
        if (!root)
            return nullptr;
        for (const auto& child : root->Children())
            if (!child->IsDestroyed() && child->Name() == name)
                return child->GetComponent<T>();
        return nullptr;
    }

    // Shows or hides the panel's own object.
    void SetActive(bool val) { Owner().SetActive(val); }

    // Forgets the cached root (the root's own destruction does this too).
    static void ForgetRoot();

protected:
    BaseView() = default;
    BaseView(const BaseView& other) = default;

private:
    static engine::GameObject* m_root;
};
