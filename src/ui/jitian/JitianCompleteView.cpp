/*
 * Writes the result of a prestige into two labels and opens the panel. ShowRequest answers the
 * dialog gate and passes the values on to Show, which looks the panel up for itself and so can
 * also be called directly.
 */
#include "ui/jitian/JitianCompleteView.h"

#include "data/Language.h"
#include "engine/StaticResets.h"
#include "ui/common/GameTools.h"

JitianCompleteView* JitianCompleteView::m_view = engine::StaticResets::Registered<JitianCompleteView*>(
    engine::StaticResets::Layer::Game, [] { m_view = nullptr; }, nullptr);

JitianCompleteView::~JitianCompleteView()
{
    if (m_view == this)
        m_view = nullptr;
}

JitianCompleteView* JitianCompleteView::GetView()
{
    return CachedInstance(m_view, GAME_OBJECT_NAME);
}

bool JitianCompleteView::ShowRequest(const DialogGate::JitianComplete& request)
{
    // Show returns nothing and does nothing without a panel, so the lookup is made here to give
    // the gate its answer.
    if (!GetView())
        return false;
    Show(request.sl, request.buff);
    return true;
}

void JitianCompleteView::Show(const BigNumber& sl, const BigNumber& buff)
{
    JitianCompleteView* view = GetView();
    if (!view)
        return;
    // Both labels are set before the panel is activated, so it does not appear with the previous
    // result.
    view->m_curSl->SetText(Language::GetContent("jitianCompleteInfo2", {sl}));
    // The factor as the tour promised it, not rounded to a whole number.
    view->m_curBuff->SetText(Language::GetContent("jitianCompleteInfo3", {GameTools::GetFactorString(buff)}));
    view->SetActive(true);
}

void JitianCompleteView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_confirmAdBtn->AddListener([this] { SetActive(false); });
}
