/*
 * Fills the progress panel from the title, wallet and prestige managers. Awake copies a fixed pool
 * of hidden history rows, and each enable runs UiUpdate, which only rewrites texts and toggles
 * rows. The history part therefore needs Awake to have run first, while the ladder rows come from
 * the layout.
 */
#include "ui/main/ProgressView.h"

#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/jitian/JitianManager.h"
#include "features/jitian/PrestigeHistory.h"
#include "features/titles/TitleLadder.h"
#include "features/titles/TitleManager.h"
#include "ui/common/GameTools.h"

#include <cstdio>

namespace
{

void SetVisible(engine::GameObject* object, bool visible)
{
    // Accepts null for optional layout objects, and skips SetActive when the state already
    // matches.
    if (object && object->ActiveSelf() != visible)
        object->SetActive(visible);
}

std::string TitleName(std::int32_t id)
{
    return Language::GetContent("Title" + std::to_string(id));
}

} // namespace

void ProgressView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { SetActive(false); });
    // Without a container or template the row pool stays empty, and UiUpdate still fills the title
    // ladder.
    if (!m_historyContent || !m_historyTemplate)
        return;
    // One row for each entry the history can hold, so refreshes never need to create or destroy
    // rows.
    for (std::size_t i = 0; i < PrestigeHistory::MAX_ENTRIES; ++i)
    {
        engine::GameObject* row = engine::GameObject::Instantiate(*m_historyTemplate, m_historyContent);
        if (!row)
        {
            engine::Log::Error("ProgressView: the row template {} could not be copied",
                               m_historyTemplate->Path());
            return;
        }
        row->SetName("Tour" + std::to_string(i + 1));
        row->SetActive(false);
        // Stores null when the copy has no label; the index must still match the history entry,
        // and UiUpdate skips nulls.
        m_historyRows.Get().push_back(row->GetComponent<engine::Label>());
    }
}

void ProgressView::OnEnable()
{
    UiUpdate();
}

std::string ProgressView::DateText(std::int64_t ticks)
{
    const engine::LocalDateTime t = engine::FromTicks(ticks);
    char text[32];
    // A four-digit year gives 16 characters plus the terminator, and snprintf cuts anything beyond
    // the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

void ProgressView::UiUpdate()
{
    const std::int32_t title = TitleManager::Instance().GetCurTitle();
    if (m_titleNow)
        m_titleNow->SetText(
            Language::GetContent("progressTitleNow", {TitleName(title), title}) + "\n" +
            Language::GetContent("progressLifetime", {MainManager::Instance().GetTotalGold()}));
    // Starts above the held title and asks for at most one step per row: with title 7 and 3 rows,
    // from 8 on.
    const std::vector<TitleLadder::Step> next = TitleLadder::From(title + 1, m_ladderRows.size());
    for (std::size_t i = 0; i < m_ladderRows.size(); ++i)
    {
        engine::Label* row = m_ladderRows[i];
        if (!row)
            continue;
        if (i >= next.size())
        {
            // Row 0 lands here only when no step is left at all, so it alone carries the
            // last-title text; later rows are blanked to remove old steps.
            row->SetText(i == 0 ? Language::GetContent("progressTitleLast") : std::string());
            continue;
        }
        const TitleLadder::Step& step = next[i];
        row->SetText(Language::GetContent("progressTitleStep", {TitleName(step.id), step.id, step.needGold}) +
                     "\n" + Language::GetContent("progressTitlePays", {step.incomeMinutes, step.diamonds}));
    }

    const auto& entries = JitianManager::Instance().GetHistory().GetEntries();
    SetVisible(m_historyEmpty ? &m_historyEmpty->Owner() : nullptr, entries.empty());
    const auto& rows = m_historyRows.Get();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        engine::Label* row = rows[i];
        if (!row)
            continue;
        // With 2 entries, rows 0 and 1 show and the rest hide, including rows filled by an earlier
        // refresh.
        SetVisible(&row->Owner(), i < entries.size());
        if (i >= entries.size())
            continue;
        const PrestigeHistory::Entry& e = entries[i];
        row->SetText(Language::GetContent("progressTourWhen",
                                          {DateText(e.when),
                                           GameTools::GetDaysTimeString(static_cast<double>(e.runSeconds))}) +
                     "\n" +
                     Language::GetContent("progressTourGain",
                                          {e.renownGained, GameTools::GetFactorString(e.multiplierBefore),
                                           GameTools::GetFactorString(e.multiplierAfter)}));
    }
}
