#pragma once
// The daily sign-in panel ("SignView"): announces the diamond range and signs in after a rewarded video.

#include "engine/Button.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

class SignView : public ViewComponent<SignView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "SignView";

    SignView() = default;
    SignView(const SignView& other) = default;
    ~SignView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_adBtn", m_adBtn);
        f("m_infoText", m_infoText);
    }

    static SignView* GetInstance();

    void Awake() override;

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_adBtn = nullptr;
    engine::Label* m_infoText = nullptr;

private:
    void ClickAd();

    static SignView* m_instance;
};
