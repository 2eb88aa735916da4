#pragma once
// The name panel ("MasterNameView"): each showing fills the input with the saved player name (empty
// while none was ever saved); saving refuses an empty text with the tip "pleaseInput" and keeps the
// panel open, otherwise hands the text to the wallet as typed and closes. The wallet announces the
// change, so the main screen's name label follows. Under the input a count of the characters typed
// against the field's limit ("ui_name_length") follows every keystroke, so the limit is no surprise.

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <string>

class MasterNameView : public ViewComponent<MasterNameView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "MasterNameView";
    static constexpr float TIP_TIME = 2.0f;

    MasterNameView() = default;
    MasterNameView(const MasterNameView& other) = default;
    ~MasterNameView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_name", m_name);
        f("m_closeBtn", m_closeBtn);
        f("m_confirmBtn", m_confirmBtn);
        f("m_placeholderKey", m_placeholderKey);
        f("m_lengthText", m_lengthText);
    }

    static MasterNameView* GetInstance();

    engine::InputField* m_name = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_confirmBtn = nullptr;
    engine::Label* m_lengthText = nullptr;
    // Language key of the input's hint while it is empty; none when left out.
    std::string m_placeholderKey;

    void Awake() override;
    void OnEnable() override;

    void ClickConfirm();
    void ClickClose();
    // The count of characters typed against the limit.
    void UiUpdateLength();

private:
    static MasterNameView* m_instance;
};
