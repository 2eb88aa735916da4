#pragma once
// The milestone banner ("BattleCompleteView" under the UI root): slides in from above with the bonus
// just gained and the head of the role it favours, stays two seconds and slides out. The panel stays
// active afterwards (the banner leaves by moving); a new milestone restarts the slide from the top.

#include "core/DialogGate.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TweenSequence.h"
#include "features/battle/Battle.h"
#include "ui/common/ViewComponent.h"

class BattleCompleteView : public ViewComponent<BattleCompleteView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "BattleCompleteView";
    // Canvas y grows downwards: the banner waits above the top edge and comes down into view.
    static constexpr engine::Vec2 HIDDEN_POS{0.0f, -150.0f};
    static constexpr engine::Vec2 SHOWN_POS{0.0f, 204.0f};
    static constexpr float MOVE_IN_TIME = 0.4f;
    static constexpr float STAY_TIME = 2.0f;
    static constexpr float MOVE_OUT_TIME = 0.3f;

    BattleCompleteView() = default;
    BattleCompleteView(const BattleCompleteView& other) = default;
    ~BattleCompleteView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_text", m_text);
        f("m_img", m_img);
        f("m_animationGameObj", m_animationGameObj);
    }

    static BattleCompleteView* GetView();
    // The handler the game installs in the dialog gate; false without the panel in the scene.
    static bool ShowRequest(const DialogGate::BattleComplete& request);
    static void Show(const Battle& battle);

    engine::Label* m_text = nullptr;
    engine::Image* m_img = nullptr;
    engine::GameObject* m_animationGameObj = nullptr;

private:
    void Play();
    static BattleCompleteView* m_view;
};
