/*
 * Turns key presses into clicks on the main screen's buttons and panels. Start registers one key
 * listener and keeps its handle in m_listener; OnDestroy and the destructor both give it back
 * through Unlisten. Each key then arrives at OnKey, which returns true for a key it handles even
 * when the button behind it is absent or hidden, so the key still counts as used.
 */
#include "ui/keyboard/KeyboardControls.h"

#include "data/Language.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"
#include "ui/common/BaseView.h"
#include "ui/common/ConfirmView.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/settings/SettingsView.h"

#include <string>
#include <string_view>

namespace
{

// Root children that are not panels to close: the screen itself, the developer panel, the tooltip, the
// first-run guide (it has its own Skip) and the tip strip (it goes by itself).
bool IsClosable(const engine::GameObject& child, const engine::GameObject& mainScreen)
{
    const std::string& name = child.Name();
    return &child != &mainScreen && name != "DevDialogs" && name != "TipInfoView" && name != "QteView" &&
           name != "SaveWarningView" && name != "TooltipView" && name != "GuideView";
}

// Tries the paths in order and takes the first object that is active and has a Button; a hidden
// object, or one without a Button, falls through to the next path. CancelBtn comes last, so a
// panel with both is closed by its close button.
engine::Button* FindCloseButton(engine::GameObject& panel)
{
    for (const char* path : {"Panel/CloseBtn", "CloseBtn", "Window/CloseBtn", "Panel/CancelBtn"})
        if (engine::GameObject* found = panel.FindChild(path); found && found->ActiveInHierarchy())
            if (auto* button = found->GetComponent<engine::Button>())
                return button;
    return nullptr;
}

void ClickButton(const std::string& path)
{
    if (engine::GameObject* object = engine::GameObject::Find(path); object && object->ActiveInHierarchy())
        if (auto* button = object->GetComponent<engine::Button>())
            button->Click();
}

} // namespace

KeyboardControls::~KeyboardControls()
{
    Unlisten();
}

void KeyboardControls::Start()
{
    // A negative handle means not listening, so a repeated Start adds no second listener. The
    // callback captures this, so it must be removed before the component is gone.
    if (m_listener.Get() < 0)
        m_listener = engine::UiInput::AddKeyListener([this](engine::Key key) { return OnKey(key); });
}

void KeyboardControls::OnDestroy()
{
    Unlisten();
}

void KeyboardControls::Unlisten()
{
    if (m_listener.Get() >= 0)
        engine::UiInput::RemoveKeyListener(m_listener);
    // Makes a second call harmless: after OnDestroy, the destructor finds -1 and removes nothing.
    m_listener = -1;
}

bool KeyboardControls::OnKey(engine::Key key)
{
    if (key == engine::Key::Escape)
    {
        if (!CloseTopPanel())
            AskToQuit();
        return true;
    }
    if (key == engine::Key::F11)
    {
        PlayerSettings::SetFullScreen(!PlayerSettings::IsFullScreen());
        // An open settings panel says the new state.
        if (SettingsView* view = SettingsView::GetInstance(); view && view->Owner().ActiveInHierarchy())
            view->UiUpdate();
        return true;
    }
    if (key == engine::Key::Tab)
    {
        ClickButton("Canvas/MainView/TopRow/LevelUpNumBtn");
        return true;
    }
    if (engine::IsDigitKey(key))
    {
        // "1" is role 1 ... "9" role 9, "0" role 10, as on the number row.
        const int digit = static_cast<int>(key) - static_cast<int>(engine::Key::Digit0);
        const int role = digit == 0 ? 10 : digit;
        // The path relies on the "Role" plus number names that MainView::BuildRolePanels gives the
        // panels.
        ClickButton("Canvas/MainView/RoleList/Content/Role" + std::to_string(role) + "/Show/LevelUpBtn");
        return true;
    }
    return false;
}

bool KeyboardControls::CloseTopPanel()
{
    engine::GameObject* root = BaseView::GetRoot();
    if (!root)
        return false;
    const auto& children = root->Children();
    // Runs from the last child to the first, so with several panels open the latest in the list
    // closes.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        engine::GameObject& child = **it;
        if (!child.ActiveSelf() || child.IsDestroyed() || !IsClosable(child, Owner()))
            continue;
        if (engine::Button* close = FindCloseButton(child))
            close->Click();
        // A panel whose close button does not hide it (or that has none) is hidden here.
        if (child.ActiveSelf())
            child.SetActive(false);
        // One press closes one panel. Leaving here also means the iterator is not used again after
        // a click that may have changed the children.
        return true;
    }
    return false;
}

void KeyboardControls::AskToQuit()
{
    // Without a confirmation view nothing is asked and the game keeps running.
    if (ConfirmView* confirm = ConfirmView::GetInstance())
        confirm->Show(
            Language::GetContent("ui_quit_confirm"), [] { engine::Runtime::App().RequestQuit(); }, nullptr);
}
