#pragma once
// What the screens read of the player's settings. The settings (ui/settings/PlayerSettings) write it when
// they load and whenever one changes; the screens only read it, so no screen links the settings and the
// settings link no screen.

class ViewPreferences
{
public:
    // Default false: full motion. On: no floating, bursting or shaking feedback.
    static bool IsReduceMotion() { return s_reduceMotion; }
    static void SetReduceMotion(bool reduce) { s_reduceMotion = reduce; }

private:
    static inline bool s_reduceMotion = false;
};
