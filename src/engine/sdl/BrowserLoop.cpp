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
    double lastInput = 0.0; // ms, browser clock
    bool idle = false;
    bool firstPictureMarked = false;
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

// Every picture costs the browser a composited frame, and animation frames cost it work even when
// nothing changes: with nobody touching the page for a while, frames come from a timer at a few a
// second (bars fill, counters tick, the income arrives as before, per game second), and the first
// touch brings the full rate back at once.
constexpr double IDLE_AFTER_MS = 8000.0;
constexpr double IDLE_INTERVAL_MS = 250.0;

double ActiveInterval()
{
    return 1000.0 / std::max(1, Runtime::App().TargetFrameRate());
}

// From the timer back to animation frames: pausing drops the timer already set, so the next frame
// comes with the next animation frame rather than when the timer would have fired.
void UseAnimationFrames()
{
    LoopState& state = State();
    // After the run ended (End) no frame runs again.
    if (!state.idle || Runtime::App().QuitRequested())
        return;
    state.idle = false;
    emscripten_pause_main_loop();
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
}

void Step()
{
    LoopState& state = State();
    const double now = emscripten_get_now();
    const double interval = ActiveInterval();
    // Animation frames come at the display's rate; a frame runs once its interval is (nearly) over.
    // The idle timer is already paced.
    if (!state.idle && now - state.last < interval * 0.9)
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
    if (!state.firstPictureMarked && state.window->DrawnFrames() > 0)
    {
        // For the page's start-up figure (navigation start to the first picture).
        state.firstPictureMarked = true;
        EM_ASM({ performance.mark('tenfold-first-frame'); });
    }
    if (!state.idle && now - state.lastInput >= IDLE_AFTER_MS)
    {
        state.idle = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                        static_cast<int>(std::max(IDLE_INTERVAL_MS, interval)));
    }
}

} // namespace

void BrowserLoop::Run(std::unique_ptr<SdlWindowBackend> window, std::function<bool()> onQuit)
{
    LoopState& state = State();
    state.window = std::move(window);
    state.onQuit = std::move(onQuit);
    state.last = emscripten_get_now();
    state.lastInput = state.last;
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
    // A hidden page gets no animation frames: nothing runs until it shows again.
    engine::sdl::UseAnimationFrames();
    if (hidden)
        engine::UiInput::Cancel();
    else
        engine::sdl::State().lastInput = emscripten_get_now();
    engine::Runtime::App().NotifyPause(hidden != 0);
}

// Called by the page on every touch, click, key or wheel turn: frames at the full rate again.
extern "C" EMSCRIPTEN_KEEPALIVE void tenfold_input()
{
    engine::sdl::State().lastInput = emscripten_get_now();
    engine::sdl::UseAnimationFrames();
}

// For the page's figures: frames run and pictures sent to the canvas since the page started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tenfold_frames()
{
    static std::string answer;
    const auto& window = engine::sdl::State().window;
    answer = nlohmann::json{{"frames", engine::Engine::FrameCount()},
                            {"drawn", window ? window->DrawnFrames() : 0},
                            {"parts", window ? window->PartFrames() : 0}}
                 .dump();
    return answer.c_str();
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
