#pragma once
// The player's comfort settings, kept in the save store beside the game: sound effects and music on
// or off and their loudness, full screen, reduced motion (no floating or shaking feedback), the language of
// the texts and the notation of large numbers. Read once when the main screen starts (the language already
// when the game starts) and applied at once whenever one changes.

#include "core/BigNumber.h"
#include "engine/Application.h"
#include "engine/WindowPlacement.h"

#include <optional>
#include <string>

class PlayerSettings
{
public:
    static constexpr const char* KEY_SFX = "settings_sfx";
    static constexpr const char* KEY_MUSIC = "settings_music";
    // Percent, 0 to 100 in steps of VOLUME_STEP; missing (a save from before volumes) is full loudness,
    // so such a save sounds as it did. Muting keeps its own key and leaves the level alone.
    static constexpr const char* KEY_SFX_VOLUME = "settings_sfx_volume";
    static constexpr const char* KEY_MUSIC_VOLUME = "settings_music_volume";
    static constexpr int VOLUME_STEP = 10;
    static constexpr int VOLUME_MAX = 100;
    static constexpr const char* KEY_REDUCE_MOTION = "settings_reduce_motion";
    static constexpr const char* KEY_FULL_SCREEN = "settings_fullscreen";
    // The window's own place and size in screen points, as it was left; only a run in a window reads or
    // writes them.
    static constexpr const char* KEY_WINDOW_X = "settings_window_x";
    static constexpr const char* KEY_WINDOW_Y = "settings_window_y";
    static constexpr const char* KEY_WINDOW_WIDTH = "settings_window_width";
    static constexpr const char* KEY_WINDOW_HEIGHT = "settings_window_height";
    // The window's size as a percent of its display's height, WINDOW_SHARE_MIN to 100 in steps of
    // WINDOW_SHARE_STEP (the canvas scales with it: the game's UI scale); missing is the default. The
    // first window opens at it; a change resizes the window at once.
    static constexpr const char* KEY_WINDOW_SHARE = "settings_window_share";
    static constexpr int WINDOW_SHARE_MIN = 50;
    static constexpr int WINDOW_SHARE_STEP = 10;
    static constexpr int WINDOW_SHARE_DEFAULT = 90;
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

    static bool IsFullScreen();
    // Saves it and asks the window at once (a run without a window only saves it).
    static void SetFullScreen(bool on);

    // All four values saved and a size of 1 to 100000 points; none otherwise.
    static std::optional<engine::WindowPlacement::Rect> SavedWindowPlacement();
    static int GetWindowShare();
    // Clamped and snapped to the steps; saved and asked of the window at once.
    static void SetWindowShare(int percent);
    static void SaveWindowPlacement(const engine::WindowPlacement::Rect& place);

    static int GetSfxVolume();
    static int GetMusicVolume();
    // Clamped to 0..100 and snapped to the step; saved and heard at once.
    static void SetSfxVolume(int percent);
    static void SetMusicVolume(int percent);
    // `volume` moved by `steps` steps (negative: quieter), kept within 0..100.
    static int StepVolume(int volume, int steps);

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
