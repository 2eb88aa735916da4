#pragma once
// The boxes panel ("BoxView" under the UI root): a BoxItemView cell per box size and a result overlay
// that lists what an opened box gave. The overlay is hidden each time the panel is shown.

#include "core/DialogGate.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "features/items/Item.h"
#include "ui/common/ItemView.h"
#include "ui/common/ViewComponent.h"

#include <vector>

class BoxView : public ViewComponent<BoxView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "BoxView";

    BoxView() = default;
    BoxView(const BoxView& other) = default;
    ~BoxView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_result", m_result);
        f("m_resultCloseBtn", m_resultCloseBtn);
        f("m_itemViews", m_itemViews);
    }

    // The boxes panel, whether shown or not; null when the scene has none.
    static BoxView* GetInstance();
    // The handler the game installs in DialogGate for box results: false without a panel.
    static bool ShowRequest(const std::vector<DialogGate::ItemGrant>& items);

    void Awake() override;
    void OnEnable() override;
    // Cell k shows item k; cells past the last item are hidden. Then the overlay shows. Items beyond
    // the cells are logged, not shown.
    void ShowResult(const std::vector<Item>& items);

    engine::Button* m_closeBtn = nullptr;
    engine::GameObject* m_result = nullptr;
    engine::Button* m_resultCloseBtn = nullptr;
    std::vector<ItemView*> m_itemViews;

private:
    static BoxView* m_instance;
};
