#pragma once
// The tap bonus ("QteView"): the panel object stays visible; only its floating button comes and goes,
// with the looping animation its layout gives it. A click is the manager's tap.

#include "engine/Button.h"
#include "ui/common/ViewComponent.h"

class QteView : public ViewComponent<QteView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "QteView";

    QteView() = default;
    QteView(const QteView& other) = default;
    ~QteView() override;

    void Fields(engine::FieldVisitor& f) { f("m_btn", m_btn); }

    static QteView* GetInstance();
    // The handler the game installs in DialogGate for the tap bonus: false without the panel.
    static bool ShowRequest(bool shown);

    void Awake() override;
    void Show();
    void Hide();

    engine::Button* m_btn = nullptr;

private:
    static QteView* m_instance;
};
