#pragma once
// The short message strip ("TipInfoView" under the UI root): ShowInfo puts a text up for a number of
// seconds; a message shown while another is up replaces it and restarts the timer. It has no close
// button. The talk bubbles of the role panels are further objects of this class that their panels
// drive directly; GetInstance never returns one of them.

#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <string>

class TipInfoView : public ViewComponent<TipInfoView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "TipInfoView";

    TipInfoView() = default;
    TipInfoView(const TipInfoView& other) = default;
    ~TipInfoView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_infoText", m_infoText);
        f("m_showTime", m_showTime);
    }

    static TipInfoView* GetInstance();

    void ShowInfo(const std::string& info, float showTime);
    // ShowInfo with the text of a language key (no parameters).
    void ShowInfoByLanguageKey(const std::string& key, float showTime);

    // The tip's timing: hidden in the first frame whose accumulated time exceeds the show time.
    void Update() override;

    engine::Label* m_infoText = nullptr;
    float m_updateTime = 0.0f;
    float m_showTime = 1.0f;

private:
    static TipInfoView* m_instance;
};
