#include "data/I18n.h"

#include "data/Language.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <algorithm>

std::vector<I18n*> I18n::s_live;

I18n::~I18n()
{
    std::erase(s_live, this);
}

void I18n::RefreshAll()
{
    // The label is looked up again: one taken off the object since must not be written to.
    for (I18n* i18n : s_live)
        if (!i18n->IsDestroyed() && !i18n->Owner().IsDestroyed())
            i18n->Apply();
}

void I18n::Awake()
{
    Apply();
}

void I18n::Start()
{
    if (!m_text && !Apply())
        engine::Log::Warning("{}: I18n has no text label on its object (key \"{}\")", Owner().Path(), m_key);
}

bool I18n::Apply()
{
    m_text = Owner().GetComponent<engine::Label>();
    if (!m_text)
        return false;
    m_text->SetText(Language::GetContent(m_key));
    if (std::find(s_live.begin(), s_live.end(), this) == s_live.end())
        s_live.push_back(this);
    return true;
}
