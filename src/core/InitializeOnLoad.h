#pragma once
// The start-up hook: whatever scene the program opens with, play begins in the boot scene "Launch".
// The program calls Initialize once, before the first frame.

#include <string>

class InitializeOnLoad
{
public:
    static constexpr const char* DEFAULT_FIRST_SCENE = "Launch";
    static inline std::string m_firstSceneName = DEFAULT_FIRST_SCENE;

    // When m_firstSceneName is set and another scene is active, loads it in place of the active one (at
    // the next frame boundary).
    static void Initialize();
};
