#pragma once
// The start-up hook: whatever scene the program opens with, play begins in the boot scene "Launch".
// The program calls Initialize once, before the first frame.

#include <string>

class InitializeOnLoad
{
public:
    static inline std::string m_firstSceneName = "Launch";

    // When m_firstSceneName is set and another scene is active, loads it in place of the active one (at
    // the next frame boundary).
    static void Initialize();
};
