#include "engine/sdl/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"

#include <algorithm>
#include <emscripten.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace engine::sdl
{

namespace
{

struct LoopState
{
    std::unique_ptr<SdlWindowBackend> window;
    std::function<bool()> onQuit;
    double last = 0.0; // ms, browser clock
    // What the save's files looked like after the last frame: a change means a flush wrote them.
    std::filesystem::file_time_type savedAt{};
    std::uintmax_t savedSize = 0;
};

LoopState& State()
{
    static LoopState state;
    return state;
}

// The latest write time and summed size of the save's files (the database and its write-ahead log).
bool SaveChanged()
{
    const std::filesystem::path& dir = Runtime::App().DataDirectory();
    if (dir.empty())
        return false;
    std::filesystem::file_time_type newest{};
    std::uintmax_t size = 0;
    for (const char* name : {"tenfold.db", "tenfold.db-wal"})
    {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(dir / name, ec);
        if (ec)
            continue;
        newest = std::max(newest, time);
        size += std::filesystem::file_size(dir / name, ec);
    }
    LoopState& state = State();
    if (newest == state.savedAt && size == state.savedSize)
        return false;
    state.savedAt = newest;
    state.savedSize = size;
    return true;
}

void Persist()
{
    EM_ASM({
        if (Module.tenfoldPersist)
            Module.tenfoldPersist();
    });
}

constexpr float MAX_DELTA_SECONDS = 1.0f / 3.0f;

EM_JS(void, PageEnded, (int again), {
    if (Module.tenfoldEnded)
        Module.tenfoldEnded(again != 0);
});

// After the frame that asked to quit: no frame runs again, so nothing writes over what the program's
// end of the run left in the save (an import among it).
void End()
{
    emscripten_cancel_main_loop();
    LoopState& state = State();
    const bool again = state.onQuit && state.onQuit();
    Log::Info("browser frame loop ended{}", again ? "; the page loads again" : "");
    PageEnded(again ? 1 : 0);
}

void Step()
{
    LoopState& state = State();
    const double now = emscripten_get_now();
    const double interval = 1000.0 / std::max(1, Runtime::App().TargetFrameRate());
    // Animation frames come at the display's rate; a frame runs once its interval is (nearly) over.
    if (now - state.last < interval * 0.9)
        return;
    const float dt = std::min(MAX_DELTA_SECONDS, static_cast<float>((now - state.last) / 1000.0));
    state.last = now;
    Engine::Frame(dt);
    if (Runtime::App().QuitRequested())
    {
        End();
        return;
    }
    if (SaveChanged())
        Persist();
}

} // namespace

void BrowserLoop::Run(std::unique_ptr<SdlWindowBackend> window, std::function<bool()> onQuit)
{
    LoopState& state = State();
    state.window = std::move(window);
    state.onQuit = std::move(onQuit);
    state.last = emscripten_get_now();
    SaveChanged(); // what start-up wrote is on the storage already once the first frame asks
    Log::Info("browser frame loop started");
    EM_ASM({
        if (Module.tenfoldStarted)
            Module.tenfoldStarted();
    });
    emscripten_set_main_loop(Step, 0, 1);
    __builtin_unreachable();
}

} // namespace engine::sdl

// Called by the page: hidden (1) or shown again (0), as a window is minimised and restored. Hiding
// writes the save; the page copies it to the storage afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE void tenfold_page_hidden(int hidden)
{
    // Once the run has ended the save is the program's last word (an import it took in among it).
    if (engine::Runtime::App().QuitRequested())
        return;
    if (hidden)
        engine::UiInput::Cancel();
    engine::Runtime::App().NotifyPause(hidden != 0);
}

// For the page's tests: the object at a path under the canvas (as the script language names it) as a
// JSON object with its rectangle in canvas units, whether it shows, and its label's text; "null" when
// there is no such object. The page turns the rectangle into a point to click.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tenfold_object(const char* path)
{
    static std::string answer;
    std::string full = path ? path : "";
    if (!full.starts_with("Canvas"))
        full = "Canvas/" + full;
    engine::GameObject* object = engine::GameObject::Find(full);
    if (!object)
        return "null";
    const engine::Rect rect = object->WorldRect();
    nlohmann::json j = {{"x", rect.x},
                        {"y", rect.y},
                        {"width", rect.width},
                        {"height", rect.height},
                        {"visible", object->ActiveInHierarchy()}};
    if (const auto* label = object->GetComponent<engine::Label>())
        j["text"] = label->Text();
    answer = j.dump();
    return answer.c_str();
}
#endif
