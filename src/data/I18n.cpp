#include "data/I18n.h"

#include "data/Language.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"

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
    return true;
}
