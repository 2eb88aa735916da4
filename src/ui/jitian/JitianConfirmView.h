#pragma once
// The prestige confirmation ("JitianConfirmView" under the UI root): a plain prestige, or one that keeps
// the role levels and battles after a rewarded video. The kept prestige happens only when the video
// completes; a video closed early leaves this panel open and the game as it was. After either prestige
// the panel closes, also when the manager refused it, and a refusal shows the manager's reason as a tip.

#include "engine/Button.h"
#include "ui/common/ViewComponent.h"

class JitianConfirmView : public ViewComponent<JitianConfirmView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "JitianConfirmView";
    static constexpr const char* AD_NAME_JITIAN_KEEP = "jitian_keep";

    JitianConfirmView() = default;
    JitianConfirmView(const JitianConfirmView& other) = default;
    ~JitianConfirmView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_adBtn", m_adBtn);
        f("m_notAdBtn", m_notAdBtn);
    }

    static JitianConfirmView* GetView();

    void Awake() override;
    void ClickAd();
    void ClickNotAd();

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_adBtn = nullptr;
    engine::Button* m_notAdBtn = nullptr;

private:
    static JitianConfirmView* m_view;
};
