#pragma once
// The player's comfort settings, kept in the save store beside the game: sound effects and music on
// or off, reduced motion (no floating or shaking feedback), the language of the texts and the notation
// of large numbers. Read once when the main screen starts (the language already when the game starts)
// and applied at once whenever one changes.

#include "core/BigNumber.h"
#include "engine/Application.h"

#include <optional>
#include <string>

class PlayerSettings
{
public:
    static constexpr const char* KEY_SFX = "settings_sfx";
    static constexpr const char* KEY_MUSIC = "settings_music";
    static constexpr const char* KEY_REDUCE_MOTION = "settings_reduce_motion";
    // "zh-Hans", "zh-Hant" or "en"; missing until the player picks one.
    static constexpr const char* KEY_LANGUAGE = "settings_language";
    // 0 unit letters, 1 scientific, 2 engineering.
    static constexpr const char* KEY_NOTATION = "settings_notation";

    static bool IsSfxOn();
    static bool IsMusicOn();
    static bool IsReduceMotion();

    static void SetSfxOn(bool on);
    // Starts or stops the playlist to match.
    static void SetMusicOn(bool on);
    static void SetReduceMotion(bool reduce);

    // The language the player picked, if any (an unknown saved tag counts as none).
    static std::optional<engine::SystemLanguage> SavedLanguage();
    // Saves it, shows every text in it at once and sends GE_TEXTS_CHANGED.
    static void SetLanguage(engine::SystemLanguage language);
    // The next of Simplified, Traditional and English after the one shown now.
    static engine::SystemLanguage NextLanguage();

    static BigNumber::Notation GetNotation();
    // Saves it, installs it for every number shown and sends GE_TEXTS_CHANGED.
    static void SetNotation(BigNumber::Notation notation);
    static BigNumber::Notation NextNotation();

    // Reads the saved values and applies them (all on, motion full, for a first start).
    static void Load();
};
