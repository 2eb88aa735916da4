/*
 * Shows and hides the tap-bonus button on request from DialogGate and passes its clicks to
 * QteManager. The button's object is switched rather than the panel's own, so the panel stays
 * active between bonuses.
 */
#include "ui/daily/QteView.h"

#include "engine/GameObject.h"
#include "engine/LoopAnimation.h"
#include "engine/StaticResets.h"
#include "features/events/QteManager.h"

QteView* QteView::m_instance = engine::StaticResets::Registered<QteView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

QteView::~QteView()
{
    if (m_instance == this)
        m_instance = nullptr;
}

QteView* QteView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

bool QteView::ShowRequest(bool shown)
{
    QteView* view = GetInstance();
    if (!view)
        return false;
    if (shown)
        view->Show();
    else
        view->Hide();
    return true;
}

void QteView::Awake()
{
    // Needs m_btn bound by the layout. Claim does not hide the button here; that takes a call to
    // Hide.
    m_btn->AddListener([] { QteManager::Instance().Claim(); });
}

void QteView::Show()
{
    m_btn->Owner().SetActive(true);
    // The animation is optional. Restart makes each showing begin the loop anew instead of going
    // on from where Hide paused it.
    if (auto* animation = m_btn->Owner().GetComponent<engine::LoopAnimation>())
    {
        animation->Restart();
        animation->Play();
    }
}

void QteView::Hide()
{
    if (auto* animation = m_btn->Owner().GetComponent<engine::LoopAnimation>())
        animation->Pause();
    m_btn->Owner().SetActive(false);
}
