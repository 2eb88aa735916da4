#pragma once
// The engine's own widgets from their layout keys: Label, Image, Button, InputField, ScrollList,
// ListLayout, RaycastTarget, LoopAnimation and TweenSequence (keys: assets/layout/README.md). A setting
// that needs the finished tree (a scroll list's content) is queued and run once the tree exists.

#include "engine/LayoutErrors.h"
#include "engine/LayoutProps.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class GameObject;

class LayoutWidgets
{
public:
    using Deferred = std::vector<std::function<void()>>;

    LayoutWidgets(LayoutErrors& errors, Deferred& deferred) : m_errors(errors), m_deferred(deferred) {}

    // Adds the widget `type` to the object from `p`; false, adding nothing, when no engine widget has
    // that name. The caller checks the unknown keys afterwards.
    bool Add(const std::string& type, LayoutProps& p, GameObject& object, const LayoutPlace& where);

private:
    void ReadLabel(LayoutProps& p, GameObject& object);
    void ReadImage(LayoutProps& p, GameObject& object);
    void ReadInputField(LayoutProps& p, GameObject& object);
    void ReadScrollList(LayoutProps& p, GameObject& object, const LayoutPlace& where);
    void ReadListLayout(LayoutProps& p, GameObject& object);
    void ReadLoopAnimation(LayoutProps& p, GameObject& object, const LayoutPlace& where);
    void ReadTweenSequence(LayoutProps& p, GameObject& object, const LayoutPlace& where);

    LayoutErrors& m_errors;
    Deferred& m_deferred;
};

} // namespace engine
