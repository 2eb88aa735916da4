#include "ui/settings/PlayerSettings.h"

#include "core/SaveDataTools.h"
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

void PlayerSettings::Load()
{
    SoundManager::SetSfxMuted(!IsSfxOn());
    SoundManager::SetMusicMuted(!IsMusicOn());
    RoleFeedback::SetReduceMotion(IsReduceMotion());
}
