#include "ui/common/ConfirmView.h"

#include "engine/StaticResets.h"

ConfirmView* ConfirmView::m_instance = engine::StaticResets::Registered<ConfirmView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

ConfirmView::~ConfirmView()
{
    if (m_instance == this)
        m_instance = nullptr;
}

ConfirmView* ConfirmView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void ConfirmView::Awake()
{
    if (m_confirmBtn)
        m_confirmBtn->AddListener([this] { ClickConfirmBtn(); });
    if (m_cancelBtn)
        m_cancelBtn->AddListener([this] { ClickCancelBtn(); });
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { ClickCancelBtn(); });
}

void ConfirmView::Show(const std::string& text, Callback confirm, Callback cancel)
{
    if (m_text)
        m_text->SetText(text);
    m_confirm = std::move(confirm);
    m_cancel = std::move(cancel);
    SetActive(true);
}

// Hidden before the callback runs, so a callback that asks a further question (Show again) keeps
// its dialog up; a copy of the callback runs, as Show may replace the stored one.
void ConfirmView::ClickConfirmBtn()
{
    Callback confirm = m_confirm.Get();
    SetActive(false);
    if (confirm)
        confirm();
}

void ConfirmView::ClickCancelBtn()
{
    Callback cancel = m_cancel.Get();
    SetActive(false);
    if (cancel)
        cancel();
}
