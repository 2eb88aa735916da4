/*
 * Fills the help list in Awake by copying the template line once for each language key, and lets
 * the close button hide the page.
 */
#include "ui/main/HelpView.h"

#include "data/I18n.h"
#include "engine/Log.h"

#include <string>

void HelpView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { SetActive(false); });
    // The close button is wired first, so it works even when there is no list to fill.
    if (!m_content || !m_lineTemplate)
        return;
    int number = 0;
    for (const char* key : LINE_KEYS)
    {
        engine::GameObject* line = engine::GameObject::Instantiate(*m_lineTemplate, m_content);
        if (!line)
        {
            engine::Log::Error("HelpView: the line template {} could not be copied", m_lineTemplate->Path());
            return;
        }
        line->SetName("Line" + std::to_string(++number));
        line->AddComponent<I18n>(key);
        line->SetActive(true);
    }
}
