#pragma once
// The prestige result ("JitianCompleteView" under the UI root): the new level and multiplier. The
// prestige manager opens it through the dialog gate; both buttons only close it.

#include "core/BigNumber.h"
#include "core/DialogGate.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

class JitianCompleteView : public ViewComponent<JitianCompleteView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "JitianCompleteView";

    JitianCompleteView() = default;
    JitianCompleteView(const JitianCompleteView& other) = default;
    ~JitianCompleteView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_confirmAdBtn", m_confirmAdBtn);
        f("m_curSl", m_curSl);
        f("m_curBuff", m_curBuff);
    }

    static JitianCompleteView* GetView();
    // The handler the game installs in the dialog gate; false without the panel in the scene.
    static bool ShowRequest(const DialogGate::JitianComplete& request);
    static void Show(const BigNumber& sl, const BigNumber& buff);

    void Awake() override;

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_confirmAdBtn = nullptr;
    engine::Label* m_curSl = nullptr;
    engine::Label* m_curBuff = nullptr;

private:
    static JitianCompleteView* m_view;
};
