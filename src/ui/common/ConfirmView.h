#pragma once
// The confirmation dialog ("ConfirmView" under the UI root): a text the caller has localised, a
// confirm button and a cancel and a close button that do the same. Each button hides the dialog and
// calls its callback (if one was given); the callbacks stay until the next Show replaces them.

#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <functional>
#include <string>

class ConfirmView : public ViewComponent<ConfirmView>
{
public:
    using Callback = std::function<void()>;

    static constexpr const char* GAME_OBJECT_NAME = "ConfirmView";

    ~ConfirmView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_text", m_text);
        f("m_confirmBtn", m_confirmBtn);
        f("m_cancelBtn", m_cancelBtn);
        f("m_closeBtn", m_closeBtn);
    }

    static ConfirmView* GetInstance();

    void Show(const std::string& text, Callback confirm, Callback cancel);

    void Awake() override;
    void ClickConfirmBtn();
    void ClickCancelBtn();

    engine::Label* m_text = nullptr;
    engine::Button* m_confirmBtn = nullptr;
    engine::Button* m_cancelBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    // The showing's callbacks; a copy starts without them.
    engine::FreshOnCopy<Callback> m_confirm;
    engine::FreshOnCopy<Callback> m_cancel;

private:
    static ConfirmView* m_instance;
};
