#include "engine/sdl/SdlWindowBackend.h"

#include "engine/Audio.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PointerHover.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/GpuDevices.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <cctype>
#include <cmath>
#include <optional>

namespace engine::sdl
{

namespace
{

std::optional<Key> KeyOf(SDL_Keycode sym)
{
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
    switch (sym)
    {
    case SDLK_KP_0:
        return Key::Digit0;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_F11:
        return Key::F11;
    default:
        return std::nullopt;
    }
}

// GL_RENDERER of the current OpenGL context, through SDL so the game does not link OpenGL itself.
std::string OpenGlRendererName()
{
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareOpenGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return false;
    const std::string kind = info.name;
    if (kind.rfind("opengl", 0) != 0)
        return false;
    std::string name = OpenGlRendererName();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos)
            return true;
    return false;
}

} // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const WindowOptions& options, std::string* error)
{
    auto fail = [&](const std::string& message)
    {
        if (error)
            *error = message;
        Log::Error(std::string_view(message));
        return nullptr;
    };
    std::string why;
    std::optional<FontFile> font = FontLocator::FindChineseFont(&why);
    if (!font)
        return fail(why);
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Long compositions (a whole Chinese phrase) arrive whole instead of cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open a window: ") + SDL_GetError());

    std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
    if (!SdlLibraries::Acquire(&why))
        return fail(why);
    backend->m_libraries = true;
    const std::vector<WindowPlacement::Rect> displays = Displays();
    const WindowPlacement::Rect first =
        displays.empty()
            ? WindowPlacement::Rect{0, 0, options.width, options.height}
            : WindowPlacement::Share(displays.front(), options.sizeShare, static_cast<int>(CANVAS_WIDTH),
                                     static_cast<int>(CANVAS_HEIGHT), MIN_WIDTH, MIN_HEIGHT);
    const WindowPlacement::Rect place =
        WindowPlacement::Fit(options.placement, first, displays, MIN_WIDTH, MIN_HEIGHT);
    // High-DPI: the renderer's output is the display's pixels (larger than the window's points), and the
    // tree is drawn at that size.
    backend->m_window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!backend->m_window)
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(backend->m_window, MIN_WIDTH, MIN_HEIGHT);
    backend->m_onPlacementChanged = options.onPlacementChanged;
    // Without a GPU device any OpenGL would be rejected below, after its driver had loaded for good.
    const bool cpuOnly = !options.software && !GpuDevices::AnyUsable();
    if (cpuOnly)
        Log::Info("no graphics device here (/dev/dri/renderD*, /dev/nvidia*); using the software renderer");
    if (options.software || cpuOnly)
        // SDL would otherwise put the software renderer's pixels on screen through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        backend->m_renderer = SDL_CreateRenderer(backend->m_window, -1, SDL_RENDERER_ACCELERATED);
    // An OpenGL that is itself drawn on the CPU (llvmpipe, softpipe) costs many times what SDL's own
    // software renderer with our compositor does: take that one instead.
    if (backend->m_renderer && IsSoftwareOpenGl(backend->m_renderer))
    {
        Log::Info("the only OpenGL here is drawn on the CPU ({}); using the software renderer",
                  OpenGlRendererName());
        SDL_DestroyRenderer(backend->m_renderer);
        backend->m_renderer = nullptr;
        // SDL would otherwise put the window's own pixels behind that same OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!backend->m_renderer)
        backend->m_renderer = SDL_CreateRenderer(backend->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->m_renderer)
        return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    backend->m_tree = std::make_unique<TreeRenderer>(backend->m_renderer, *font);
    // Text input is on by default on desktops; it is switched on only while a field has the focus.
    SDL_StopTextInput();
    backend->m_windowed = place;
    backend->m_windowedIsFrame = true;
    // Full screen is asked before the window is first shown, so it never flashes at its own size.
    if (options.fullScreen)
        backend->SetFullScreen(true);
    SDL_ShowWindow(backend->m_window);
    backend->UpdateLetterbox();
    Log::Info("window open; font {} ({}); renderer {}", font->family, font->path, backend->RendererName());
    return backend;
}

SdlWindowBackend::~SdlWindowBackend()
{
    m_tree.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_libraries)
        SdlLibraries::Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<WindowPlacement::Rect> SdlWindowBackend::Displays()
{
    std::vector<WindowPlacement::Rect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i)
    {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            if (r.w > 0 && r.h > 0)
                displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

void SdlWindowBackend::SetFullScreen(bool on)
{
    if (on == IsFullScreen())
        return;
    // Kept as SDL gives it (the inside's position), which is what SDL_SetWindowPosition takes.
    if (on && (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0)
    {
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
        m_windowedIsFrame = false;
    }
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log::Warning("the window cannot {} full screen: {}", on ? "go" : "leave", SDL_GetError());
        return;
    }
    Log::Info("window {} full screen", on ? "went" : "left");
    if (!on && m_windowed.width > 0)
    {
        // Back to the window's own size and place: without a window manager nothing else restores them,
        // and SDL would go on reporting the full screen size.
        int top = 0, left = 0;
        if (m_windowedIsFrame)
            SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr);
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        SDL_SetWindowPosition(m_window, m_windowed.x + left, m_windowed.y + top);
    }
    UpdateLetterbox();
    m_redrawNeeded = true;
}

void SdlWindowBackend::SetSizeShare(int percent)
{
    const int index = SDL_GetWindowDisplayIndex(m_window);
    SDL_Rect r{};
    if (index < 0 || (SDL_GetDisplayUsableBounds(index, &r) != 0 && SDL_GetDisplayBounds(index, &r) != 0))
    {
        Log::Warning("the window size cannot be set: {}", SDL_GetError());
        return;
    }
    const WindowPlacement::Rect place =
        WindowPlacement::Share({r.x, r.y, r.w, r.h}, percent, static_cast<int>(CANVAS_WIDTH),
                               static_cast<int>(CANVAS_HEIGHT), MIN_WIDTH, MIN_HEIGHT);
    if (IsFullScreen())
    {
        // Full screen goes back to this size and place when it ends.
        m_windowed = place;
        m_windowedIsFrame = true;
        return;
    }
    SDL_RestoreWindow(m_window);
    SDL_SetWindowSize(m_window, place.width, place.height);
    SDL_SetWindowPosition(m_window, place.x, place.y);
    UpdateLetterbox();
    m_redrawNeeded = true;
}

bool SdlWindowBackend::IsFullScreen() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

WindowPlacement::Rect SdlWindowBackend::OwnPlace() const
{
    WindowPlacement::Rect place;
    SDL_GetWindowPosition(m_window, &place.x, &place.y);
    SDL_GetWindowSize(m_window, &place.width, &place.height);
    // The position is the inside's, while a new window is put by its frame's corner: without taking the
    // title bar off, the window would creep down by it at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) == 0)
    {
        place.x -= left;
        place.y -= top;
    }
    return place;
}

void SdlWindowBackend::RememberPlacement()
{
    constexpr Uint32 NOT_A_PLACE = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if (!m_onPlacementChanged || (SDL_GetWindowFlags(m_window) & NOT_A_PLACE) != 0)
        return;
    WindowPlacement::Rect place = OwnPlace();
    if (place.width <= 0 || place.height <= 0 || place == m_placement)
        return;
    m_placement = place;
    m_onPlacementChanged(place);
}

void SdlWindowBackend::UpdateLetterbox()
{
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    m_pointScale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    m_box = Letterbox(pw, ph);
}

Vec2 SdlWindowBackend::ToCanvas(int x, int y) const
{
    return m_box.ToCanvas(static_cast<float>(x) * m_pointScale, static_cast<float>(y) * m_pointScale);
}

void SdlWindowBackend::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    SyncTextInput();
    Audio::Get().Update();
}

void SdlWindowBackend::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        Runtime::App().RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            UiInput::Cancel();
            PointerHover::Left();
            Runtime::App().NotifyPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (m_minimised)
            {
                m_minimised = false;
                Runtime::App().NotifyPause(false);
            }
            UpdateLetterbox();
            m_redrawNeeded = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateLetterbox();
            m_redrawNeeded = true;
            RememberPlacement();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberPlacement();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Onto a display of another pixel density: same points, other pixels.
            UpdateLetterbox();
            m_redrawNeeded = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            m_redrawNeeded = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            PointerHover::Left();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Runtime::App().RequestQuit();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            m_lastPointer = ToCanvas(event.button.x, event.button.y);
            PointerHover::Pressed(m_lastPointer);
            UiInput::PointerDown(m_lastPointer);
        }
        break;
    case SDL_MOUSEMOTION:
        m_lastPointer = ToCanvas(event.motion.x, event.motion.y);
        PointerHover::Moved(m_lastPointer);
        UiInput::PointerMove(m_lastPointer);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            m_lastPointer = ToCanvas(event.button.x, event.button.y);
            PointerHover::Released();
            UiInput::PointerUp(m_lastPointer);
        }
        break;
    case SDL_MOUSEWHEEL:
    {
        // Turning the wheel towards the user (negative y) moves further down the list.
        float notches =
            event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        UiInput::Wheel(m_lastPointer, -notches);
        break;
    }
    case SDL_TEXTINPUT:
        UiInput::TextInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        UiInput::TextEditing(event.edit.text);
        break;
    case SDL_TEXTEDITING_EXT:
        UiInput::TextEditing(event.editExt.text ? event.editExt.text : "");
        SDL_free(event.editExt.text);
        break;
    case SDL_KEYDOWN:
    {
        const std::optional<Key> key = KeyOf(event.key.keysym.sym);
        // A held key repeats only for deleting text.
        if (key && (!event.key.repeat || *key == Key::Backspace))
            UiInput::KeyPress(*key);
        break;
    }
    default:
        break;
    }
}

void SdlWindowBackend::SyncTextInput()
{
    const bool wanted = InputField::Focused() != nullptr;
    if (wanted && !m_textInput)
        SDL_StartTextInput();
    else if (!wanted && m_textInput)
        SDL_StopTextInput();
    m_textInput = wanted;
    if (wanted)
        if (auto rect = m_tree->FocusedFieldRect())
        {
            // The input method's candidate window opens below the field (window points).
            SDL_Rect r{static_cast<int>(rect->x / m_pointScale), static_cast<int>(rect->y / m_pointScale),
                       static_cast<int>(rect->width / m_pointScale),
                       static_cast<int>(rect->height / m_pointScale)};
            SDL_SetTextInputRect(&r);
        }
}

namespace
{

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    if (a.w <= 0 || a.h <= 0)
        return b;
    if (b.w <= 0 || b.h <= 0)
        return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

} // namespace

void SdlWindowBackend::Draw()
{
    m_drewThisFrame = false;
    m_drewPart = false;
    if (m_minimised)
        return;
    m_tree->Inventory(m_box, m_next);
    bool whole = m_redrawNeeded;
    bool changed = whole;
    SDL_Rect part{0, 0, 0, 0};
    // Objects that came or went sit between the runs both lists share at their ends (a payout number
    // floating up, a dialog): their areas, old and new, are redrawn with the looks that changed.
    std::size_t head = 0;
    while (head < m_next.size() && head < m_shown.size() && m_next[head].object == m_shown[head].object)
        ++head;
    std::size_t tail = 0;
    while (tail < m_next.size() - head && tail < m_shown.size() - head &&
           m_next[m_next.size() - 1 - tail].object == m_shown[m_shown.size() - 1 - tail].object)
        ++tail;
    for (std::size_t i = head; i < m_shown.size() - tail; ++i)
        part = Union(part, m_shown[i].area);
    for (std::size_t i = head; i < m_next.size() - tail; ++i)
        part = Union(part, m_next[i].area);
    changed = changed || head + tail != m_next.size() || head + tail != m_shown.size();
    // The same object at both ends: a new look redraws where it was and where it is.
    auto compare = [&](const TreeRenderer::Drawn& now, const TreeRenderer::Drawn& before)
    {
        if (now.look == before.look)
            return;
        changed = true;
        part = Union(part, Union(now.area, before.area));
    };
    for (std::size_t i = 0; i < head; ++i)
        compare(m_next[i], m_shown[i]);
    for (std::size_t i = 1; i <= tail; ++i)
        compare(m_next[m_next.size() - i], m_shown[m_shown.size() - i]);
    // Same objects, same looks: the picture on screen is this frame's.
    if (!changed)
        return;
    // A GPU back buffer holds nothing of the last frame: it is drawn whole.
    if (!m_tree->DrawsParts() || part.w <= 0 || part.h <= 0)
        whole = true;
    m_tree->Draw(m_box, whole ? nullptr : &part);
    m_shown.swap(m_next);
    m_redrawNeeded = false;
    m_drewThisFrame = true;
    m_drewPart = !whole;
    m_part = part;
    ++m_drawnFrames;
    m_partFrames += m_drewPart;
}

void SdlWindowBackend::Present()
{
    if (m_minimised || !m_drewThisFrame)
        return;
    if (m_drewPart)
    {
        // The software renderer draws into the window's surface: send the changed part alone.
        SDL_RenderFlush(m_renderer);
        if (SDL_UpdateWindowSurfaceRects(m_window, &m_part, 1) == 0)
            return;
    }
    SDL_RenderPresent(m_renderer);
}

std::string SdlWindowBackend::RendererName() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name)
        return "";
    return info.name;
}

} // namespace engine::sdl
