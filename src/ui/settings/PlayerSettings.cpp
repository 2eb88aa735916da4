/*
 * Keeps the player's settings in the save store and passes them on to the sound, window, number
 * and text code that acts on them. Nothing is cached here: a getter reads the store on each call
 * and supplies the default or range, while a setter writes the store first and then hands the same
 * value on. Volumes pass through SnapVolume in both directions. Language and notation changes both
 * end in TextsChanged, which redraws the texts and tells listeners. Load applies stored values at
 * start without sending that event.
 */
#include "ui/settings/PlayerSettings.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/I18n.h"
#include "data/Language.h"
#include "engine/Runtime.h"
#include "engine/WindowControl.h"
#include "ui/common/SoundManager.h"
#include "ui/common/ViewPreferences.h"

#include <algorithm>
#include <spdlog/fmt/fmt.h>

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
    // The store keeps "on" while the sound side takes "muted", hence the negation. The volume key
    // is untouched, so switching back on returns to the old loudness.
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
    ViewPreferences::SetReduceMotion(reduce);
}

bool PlayerSettings::IsFullScreen()
{
    return SaveDataTools::GetBool(KEY_FULL_SCREEN, false);
}

void PlayerSettings::SetFullScreen(bool on)
{
    SaveDataTools::SetBool(KEY_FULL_SCREEN, on);
    engine::WindowControl::Get().SetFullScreen(on);
}

// The stored value is held to the range but not snapped here; only SetWindowShare snaps.
int PlayerSettings::GetWindowShare()
{
    return SaveDataTools::GetInt(KEY_WINDOW_SHARE, WINDOW_SHARE_DEFAULT, WINDOW_SHARE_MIN, 100);
}

void PlayerSettings::SetWindowShare(int percent)
{
    percent = std::clamp(percent, WINDOW_SHARE_MIN, 100);
    // Integer division rounds down to a step counted from the minimum: 87 gives 50 + 37 / 10 * 10
    // = 80. The clamp above must come first, so that the difference is never negative.
    percent = WINDOW_SHARE_MIN + (percent - WINDOW_SHARE_MIN) / WINDOW_SHARE_STEP * WINDOW_SHARE_STEP;
    SaveDataTools::SetInt(KEY_WINDOW_SHARE, percent);
    engine::WindowControl::Get().SetSizeShare(percent);
}

std::optional<engine::WindowPlacement::Rect> PlayerSettings::SavedWindowPlacement()
{
    // All four keys must exist. 0 is a valid x or y, so a default could not show that a position
    // is missing.
    for (const char* key : {KEY_WINDOW_X, KEY_WINDOW_Y, KEY_WINDOW_WIDTH, KEY_WINDOW_HEIGHT})
        if (!SaveDataTools::HasKey(key))
            return std::nullopt;
    // A size no display has is a broken value (logged), and the window opens centred at its default.
    constexpr std::int32_t LARGEST = 100000;
    // The default 0 lies below the smallest accepted size, so the check below can tell it from a
    // real width or height.
    const std::int32_t width = SaveDataTools::GetInt(KEY_WINDOW_WIDTH, 0, 1, LARGEST);
    const std::int32_t height = SaveDataTools::GetInt(KEY_WINDOW_HEIGHT, 0, 1, LARGEST);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // Negative positions are allowed, as a window may lie left of or above the origin of the
    // screen coordinates.
    return engine::WindowPlacement::Rect{SaveDataTools::GetInt(KEY_WINDOW_X, 0, -LARGEST, LARGEST),
                                         SaveDataTools::GetInt(KEY_WINDOW_Y, 0, -LARGEST, LARGEST), width,
                                         height};
}

void PlayerSettings::SaveWindowPlacement(const engine::WindowPlacement::Rect& place)
{
    SaveDataTools::SetInt(KEY_WINDOW_X, place.x);
    SaveDataTools::SetInt(KEY_WINDOW_Y, place.y);
    SaveDataTools::SetInt(KEY_WINDOW_WIDTH, place.width);
    SaveDataTools::SetInt(KEY_WINDOW_HEIGHT, place.height);
}

namespace
{

// Rounds to the nearest step, halves upwards: 44 gives 49 / 10 * 10 = 40, and 45 gives 50.
// Clamping first keeps the result within 0 to 100, since 105 / 10 * 10 is still 100.
int SnapVolume(int percent)
{
    const int clamped = std::clamp(percent, 0, PlayerSettings::VOLUME_MAX);
    const int step = PlayerSettings::VOLUME_STEP;
    return (clamped + step / 2) / step * step;
}

} // namespace

int PlayerSettings::GetSfxVolume()
{
    return SnapVolume(SaveDataTools::GetInt(KEY_SFX_VOLUME, VOLUME_MAX, 0, VOLUME_MAX));
}

int PlayerSettings::GetMusicVolume()
{
    return SnapVolume(SaveDataTools::GetInt(KEY_MUSIC_VOLUME, VOLUME_MAX, 0, VOLUME_MAX));
}

void PlayerSettings::SetSfxVolume(int percent)
{
    const int volume = SnapVolume(percent);
    SaveDataTools::SetInt(KEY_SFX_VOLUME, volume);
    SoundManager::SetSfxVolume(volume);
}

void PlayerSettings::SetMusicVolume(int percent)
{
    const int volume = SnapVolume(percent);
    SaveDataTools::SetInt(KEY_MUSIC_VOLUME, volume);
    SoundManager::SetMusicVolume(volume);
}

// Snaps before moving, so an uneven start lands on a step: 44 moved by 1 is 40 + 10 = 50. The
// outer snap holds the ends: 100 moved by 1 stays 100, and 0 moved by -1 stays 0.
int PlayerSettings::StepVolume(int volume, int steps)
{
    return SnapVolume(SnapVolume(volume) + steps * VOLUME_STEP);
}

namespace
{

// These tags are what SavedLanguage compares against, so both functions must change together. A
// tag changed only here would be refused at the next read.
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

// The names of 10^4 and 10^8 in the language shown: the grouping by them is a choice of the Chinese
// languages, and in English the choice reads as the unit letters.
void InstallMyriadNames()
{
    if (Language::ColumnFor(engine::Runtime::App().GetSystemLanguage()) == Language::Column::EN)
        BigNumber::SetMyriadNames({}, {});
    else
        BigNumber::SetMyriadNames(Language::GetContent("numberWan"), Language::GetContent("numberYi"));
}

// The myriad names are installed first, so that numbers written during the refresh can already use
// them. The event goes out last, when listeners can rely on both.
void TextsChanged()
{
    InstallMyriadNames();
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
    // An unknown tag is reported and then counts as no choice, just like a missing one, which is
    // not reported.
    if (!tag.empty())
        SaveDataTools::RefuseLoaded(
            KEY_LANGUAGE, fmt::format("stored language \"{}\" is none of the game's", tag), "of the system");
    return std::nullopt;
}

void PlayerSettings::SetLanguage(engine::SystemLanguage language)
{
    SaveDataTools::SetString(KEY_LANGUAGE, LanguageTag(Language::ColumnFor(language)));
    // Must come before TextsChanged: InstallMyriadNames asks the application for its language and
    // would otherwise pick names for the old one.
    engine::Runtime::App().SetSystemLanguage(language);
    TextsChanged();
}

// Cycles Simplified, Traditional, English and back to Simplified. It starts from the language
// shown, not the saved one, so it also works before the player has picked any.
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
    return static_cast<BigNumber::Notation>(
        SaveDataTools::GetInt(KEY_NOTATION, 0, 0, static_cast<std::int32_t>(BigNumber::Notation::Myriads)));
}

void PlayerSettings::SetNotation(BigNumber::Notation notation)
{
    SaveDataTools::SetInt(KEY_NOTATION, static_cast<std::int32_t>(notation));
    // Installed before TextsChanged, so that the refreshed texts are written in the new notation.
    BigNumber::SetNotation(notation);
    TextsChanged();
}

BigNumber::Notation PlayerSettings::NextNotation()
{
    // The grouping by 万 and 亿 is offered in the Chinese languages only.
    const bool chinese =
        Language::ColumnFor(engine::Runtime::App().GetSystemLanguage()) != Language::Column::EN;
    const int choices = chinese ? 4 : 3;
    const int current = static_cast<int>(GetNotation());
    // A notation stored under a Chinese language may lie outside the English choices. With 3
    // stored and 3 choices the result is 0, where the plain remainder would give (3 + 1) % 3 = 1
    // and skip the first choice.
    return static_cast<BigNumber::Notation>(current >= choices ? 0 : (current + 1) % choices);
}

// Applies names, notation, sound and motion only; language, full screen and window size are left
// alone. It calls the receivers directly instead of the setters, so nothing is written back and no
// event is sent.
void PlayerSettings::Load()
{
    InstallMyriadNames();
    BigNumber::SetNotation(GetNotation());
    SoundManager::SetSfxMuted(!IsSfxOn());
    SoundManager::SetMusicMuted(!IsMusicOn());
    SoundManager::SetSfxVolume(GetSfxVolume());
    SoundManager::SetMusicVolume(GetMusicVolume());
    ViewPreferences::SetReduceMotion(IsReduceMotion());
}
