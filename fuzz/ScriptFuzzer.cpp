// The script parser: the input is a --script file. A script that parses is then played on an empty
// canvas for a bounded number of frames, so its waits and failed checks run as well. Seeds: the scripts
// of the end-to-end tests.

#include "FuzzSupport.h"
#include "engine/GameObject.h"
#include "engine/ScriptRunner.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetWorld();
    auto holder = std::make_unique<engine::GameObject>("ScriptRunner");
    auto* runner = holder->AddComponent<engine::ScriptRunner>();
    if (!runner->LoadText("fuzz.txt", fuzz::AsText(data, size)))
        return 0;
    runner->SetScreenshotHandler([](const std::string&) { return false; });
    for (int frame = 0; frame < 200 && !runner->Finished(); ++frame)
        runner->Step();
    return 0;
}
