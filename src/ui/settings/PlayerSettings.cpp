#include "ui/settings/PlayerSettings.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/I18n.h"
#include "data/Language.h"
#include "engine/Runtime.h"
#include "ui/common/SoundManager.h"
#include "ui/role/RoleFeedback.h"

bool PlayerSettings::IsSfxOn()
{
    return SaveDataTools::GetBool(KEY_SFX, true);
}

bool PlayerSettings::IsMusicOn()
{
    return SaveDataTools::GetBool(KEY_MUSIC, true);
}

bool PlayerSettings::IsReduceMotion()
{
    return SaveDataTools::GetBool(KEY_REDUCE_MOTION, false);
}

void PlayerSettings::SetSfxOn(bool on)
{
    SaveDataTools::SetBool(KEY_SFX, on);
    SoundManager::SetSfxMuted(!on);
}

void PlayerSettings::SetMusicOn(bool on)
{
    SaveDataTools::SetBool(KEY_MUSIC, on);
    SoundManager::SetMusicMuted(!on);
}

void PlayerSettings::SetReduceMotion(bool reduce)
{
    SaveDataTools::SetBool(KEY_REDUCE_MOTION, reduce);
    RoleFeedback::SetReduceMotion(reduce);
}

namespace
{

const char* LanguageTag(Language::Column column)
{
    switch (column)
    {
    case Language::Column::CN:
        return "zh-Hans";
    case Language::Column::TN:
        return "zh-Hant";
    case Language::Column::EN:
        break;
    }
    return "en";
}

void TextsChanged()
{
    I18n::RefreshAll();
    EventManager::GetInstance().SendEvent(GE_TEXTS_CHANGED);
}

} // namespace

std::optional<engine::SystemLanguage> PlayerSettings::SavedLanguage()
{
    const std::string tag = SaveDataTools::GetString(KEY_LANGUAGE, "");
    if (tag == "zh-Hans")
        return engine::SystemLanguage::ChineseSimplified;
    if (tag == "zh-Hant")
        return engine::SystemLanguage::ChineseTraditional;
    if (tag == "en")
        return engine::SystemLanguage::English;
    return std::nullopt;
}

void PlayerSettings::SetLanguage(engine::SystemLanguage language)
{
    SaveDataTools::SetString(KEY_LANGUAGE, LanguageTag(Language::ColumnFor(language)));
    engine::Runtime::App().SetSystemLanguage(language);
    TextsChanged();
}

engine::SystemLanguage PlayerSettings::NextLanguage()
{
    switch (Language::ColumnFor(engine::Runtime::App().GetSystemLanguage()))
    {
    case Language::Column::CN:
        return engine::SystemLanguage::ChineseTraditional;
    case Language::Column::TN:
        return engine::SystemLanguage::English;
    case Language::Column::EN:
        break;
    }
    return engine::SystemLanguage::ChineseSimplified;
}

BigNumber::Notation PlayerSettings::GetNotation()
{
    return static_cast<BigNumber::Notation>(SaveDataTools::GetInt(KEY_NOTATION, 0, 0, 2));
}

void PlayerSettings::SetNotation(BigNumber::Notation notation)
{
    SaveDataTools::SetInt(KEY_NOTATION, static_cast<std::int32_t>(notation));
    BigNumber::SetNotation(notation);
    TextsChanged();
}

BigNumber::Notation PlayerSettings::NextNotation()
{
    return static_cast<BigNumber::Notation>((static_cast<int>(GetNotation()) + 1) % 3);
}

void PlayerSettings::Load()
{
    BigNumber::SetNotation(GetNotation());
    SoundManager::SetSfxMuted(!IsSfxOn());
    SoundManager::SetMusicMuted(!IsMusicOn());
    RoleFeedback::SetReduceMotion(IsReduceMotion());
}
