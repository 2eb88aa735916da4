#pragma once
// The short message strip ("TipInfoView" under the UI root): ShowInfo puts a text up for a number of
// seconds; a message shown while another is up replaces it and restarts the timer. It has no close
// button. The talk bubbles of the role panels are further objects of this class that their panels
// drive directly; GetInstance never returns one of them.
//
// A message longer than the layout's box makes the box grow (downwards from its pivot) to the text's
// measured height, up to m_maxHeight; past that the font steps down until the text fits. A short one
// puts the layout's own size and font back. A bubble with no m_maxHeight keeps its size and only steps
// its font down.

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
        f("m_maxHeight", m_maxHeight);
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
    // Height the box may grow to for a long message; 0 keeps the layout's height.
    float m_maxHeight = 0.0f;

    // The font size a message may step down to.
    static constexpr int MIN_FONT_SIZE = 16;
    // Room kept between a grown box's text and its label's edges, over both edges.
    static constexpr float GROWN_GAP = 24.0f;

private:
    // Sizes the box and the font to the label's text.
    void FitText();

    // The layout's height and font size, taken before the first fit.
    float m_baseHeight = 0.0f;
    int m_baseFontSize = 0;
    static TipInfoView* m_instance;
};
