/*
 * Passes the items of an opened box from the dialog gate to the overlay's cells. ShowRequest finds
 * the panel and converts the plain grants to Item, and ShowResult fills the cells and raises the
 * overlay, without changing whether the panel itself is active.
 */
#include "ui/boxes/BoxView.h"

#include "engine/Log.h"
#include "engine/StaticResets.h"

BoxView* BoxView::m_instance = engine::StaticResets::Registered<BoxView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

BoxView::~BoxView()
{
    // Destroying another copy of the view leaves the cached pointer alone.
    if (m_instance == this)
        m_instance = nullptr;
}

BoxView* BoxView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

bool BoxView::ShowRequest(const std::vector<DialogGate::ItemGrant>& items)
{
    BoxView* view = GetInstance();
    if (!view)
        return false;
    std::vector<Item> shown;
    shown.reserve(items.size());
    for (const DialogGate::ItemGrant& grant : items)
        shown.emplace_back(grant.id, grant.count);
    view->ShowResult(shown);
    return true;
}

void BoxView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { SetActive(false); });
    if (m_resultCloseBtn)
        m_resultCloseBtn->AddListener(
            [this]
            {
                if (m_result)
                    m_result->SetActive(false);
            });
}

void BoxView::OnEnable()
{
    // Clears away a result left open when the panel was last closed.
    if (m_result)
        m_result->SetActive(false);
}

void BoxView::ShowResult(const std::vector<Item>& items)
{
    if (items.size() > m_itemViews.size())
        engine::Log::Warning("BoxView: {} items rolled, {} cells to show them", items.size(),
                             m_itemViews.size());
    for (std::size_t k = 0; k < m_itemViews.size(); ++k)
    {
        ItemView* cell = m_itemViews[k];
        if (!cell)
            continue;
        // With 3 items and 8 cells, cells 0 to 2 are filled and 3 to 7 hidden; a null cell is
        // skipped together with its item.
        const bool used = k < items.size();
        cell->Owner().SetActive(used);
        if (used)
            cell->SetData(items[k]);
    }
    if (m_result)
        m_result->SetActive(true);
}
