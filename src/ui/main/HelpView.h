#pragma once
// The help page ("HelpView" under the UI root, opened from the statistics panel): one line for each
// feature of the game, what it is and where it is, in a scrolling list.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/common/ViewComponent.h"

#include <array>

class HelpView : public ViewComponent<HelpView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "HelpView";
    // The language keys of the lines, in the order shown.
    static constexpr std::array<const char*, 16> LINE_KEYS = {
        "helpHire",   "helpLevel", "helpStep",     "helpShowdowns", "helpSponsors", "helpTour",
        "helpRoom",   "helpBoxes", "helpFanChart", "helpTasks",     "helpSignIn",   "helpTipJar",
        "helpDouble", "helpShop",  "helpTooltips", "helpSaves",
    };

    HelpView() = default;
    HelpView(const HelpView& other) = default;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_content", m_content);
        f("m_lineTemplate", m_lineTemplate);
    }

    // Builds one line per key from the template (each line's label carries its key, so it follows a
    // change of language by itself).
    void Awake() override;

    engine::Button* m_closeBtn = nullptr;
    engine::GameObject* m_content = nullptr;
    engine::GameObject* m_lineTemplate = nullptr;
};
