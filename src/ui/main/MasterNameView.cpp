/*
 * Runs the name panel around one input field and one cached instance. Awake wires the two buttons
 * and the input once; each enable refills the input and recounts its characters. Confirming either
 * passes the text to MainManager and hides the panel, or shows a tip and leaves the input as it
 * is.
 */
#include "ui/main/MasterNameView.h"

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/StaticResets.h"
#include "ui/common/TipInfoView.h"

// The registered reset nulls the pointer, so it can't outlive the panel it points to.
MasterNameView* MasterNameView::m_instance = engine::StaticResets::Registered<MasterNameView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

MasterNameView::~MasterNameView()
{
    // The panel can be copied, so destroying another copy must leave the cached one in place.
    if (m_instance == this)
        m_instance = nullptr;
}

MasterNameView* MasterNameView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void MasterNameView::Awake()
{
    if (!m_placeholderKey.empty())
        m_name->SetPlaceholder(Language::GetContent(m_placeholderKey));
    m_confirmBtn->AddListener([this] { ClickConfirm(); });
    m_closeBtn->AddListener([this] { ClickClose(); });
    m_name->AddValueChangedListener([this](const std::string&) { UiUpdateLength(); });
}

void MasterNameView::UiUpdateLength()
{
    // UTF-8: every byte that does not continue a character starts one.
    std::int32_t characters = 0;
    // The top two bits 10 mark a continuation byte: "é" is C3 A9, where C3 counts and A9 is
    // skipped, giving 1.
    for (const char c : m_name->Text())
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    m_lengthText->SetText(Language::GetContent("ui_name_length", {characters, m_name->MaxLength()}));
}

void MasterNameView::OnEnable()
{
    // A player who never chose a name starts from an empty input, not from the default name.
    if (SaveDataTools::HasKey(MainManager::SAVE_KEY_MASTER_NAME))
        m_name->SetText(MainManager::Instance().GetMasterName());
    else
        m_name->SetText("");
    // Counts here directly, so the label is right whether or not SetText fires the value listener.
    UiUpdateLength();
}

void MasterNameView::ClickConfirm()
{
    const std::string text = m_name->Text();
    // Only a text of zero length is refused; a single space passes.
    if (text.empty())
    {
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("pleaseInput", TIP_TIME);
        return;
    }
    MainManager::Instance().SetMasterName(text);
    SetActive(false);
}

void MasterNameView::ClickClose()
{
    SetActive(false);
}
