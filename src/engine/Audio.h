#pragma once
// Process-wide access to the audio service. A NullAudio until the program puts in the window's audio.

#include "engine/IAudio.h"

#include <memory>

namespace engine
{

class Audio
{
public:
    static IAudio& Get();
    // Null puts a fresh NullAudio back (tests).
    static void Set(std::shared_ptr<IAudio> audio);
};

} // namespace engine
