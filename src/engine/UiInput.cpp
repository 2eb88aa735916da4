/*
 * Turns pointer, wheel and key events into hover looks, clicks, scrolling and edits of the focused
 * input field. A press lives in g_pointer from PointerDown through PointerMove to PointerUp, and
 * the hit test is run afresh at each stage to see what lies under the pointer now. Components are
 * remembered between events as plain pointers, so StillThere has to confirm each one before it is
 * used. Keys are offered to the focused field first and then to the listeners.
 */
#include "engine/UiInput.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/RaycastTarget.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollList.h"
#include "engine/StaticResets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{

namespace
{

struct PointerState
{
    bool down = false;
    // Once set it stays set until the press ends, so a drag that returns to its start still clicks
    // nothing.
    bool dragging = false;
    Vec2 start;
    // The position at the previous event; a drag scrolls by the difference from it.
    Vec2 last;
    Button* pressed = nullptr;
    InputField* input = nullptr;
    ScrollList* scroll = nullptr;
};

PointerState g_pointer;
// The button under a pointer that moves with no press (a mouse): it shows its hover look.
Button* g_hovered = nullptr;
// The pressed object may be gone with the previous test's scene: only forget it.
[[maybe_unused]] const bool s_reset = StaticResets::Add(StaticResets::Layer::Engine,
                                                        []
                                                        {
                                                            g_pointer = PointerState{};
                                                            g_hovered = nullptr;
                                                        });

struct KeyListenerEntry
{
    int handle;
    UiInput::KeyListener listener;
};
std::vector<KeyListenerEntry> g_keyListeners;
// ClearKeyListeners leaves this counter alone, so a handle from before the clearing does not match
// a listener added after it.
int g_nextKeyHandle = 1;

template <typename T> bool Usable(const T* c)
{
    // Null counts as not usable, so the result of GetComponent can be passed straight in.
    return c && c->IsEnabled() && !c->IsDestroyed();
}

bool IsTapTarget(const GameObject& o)
{
    // A button that is not interactable still counts, so it takes the tap and shields what lies
    // under it; PointerDown is where Interactable is asked.
    if (Usable(o.GetComponent<Button>()) || Usable(o.GetComponent<InputField>()) ||
        Usable(o.GetComponent<RaycastTarget>()))
        return true;
    if (auto* image = o.GetComponent<Image>(); Usable(image) && image->RaycastTarget())
        return true;
    if (auto* label = o.GetComponent<Label>(); Usable(label) && label->RaycastTarget())
        return true;
    return false;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give size 0, not a negative one: spans 0..100 and 150..200 give
    // x0 = 150 and x1 = 100, so the width is 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The topmost tap target under p; with `wheel`, a scroll list's viewport counts as one too, so the wheel
// scrolls a list through the gaps between its rows.
void Walk(GameObject& o, const Rect& clip, Vec2 p, GameObject*& topmost, bool wheel = false)
{
    // Returning here leaves out the whole subtree, so children of an inactive object cannot be hit
    // either.
    if (o.IsDestroyed() || !o.ActiveSelf())
        return;
    Rect rect = o.WorldRect();
    const bool scroll = Usable(o.GetComponent<ScrollList>());
    // Parents are visited before children and siblings in order, and each match overwrites the one
    // before, so the last match is the one drawn on top.
    if ((IsTapTarget(o) || (wheel && scroll)) && clip.Contains(p) && rect.Contains(p))
        topmost = &o;
    // Only a scroll list narrows the clip. A child that sticks out of an ordinary parent can still
    // be hit there, and the list itself is tested against the clip from outside it.
    Rect childClip = clip;
    if (scroll)
        childClip = Intersect(clip, rect);
    for (const auto& child : o.Children())
        Walk(*child, childClip, p, topmost, wheel);
}

// Is `c` still a component of a live object in the tree? Pointers kept between events may belong to
// objects deleted since.
template <typename T> bool StillThere(const T* c)
{
    // The address is only compared until it turns up in one of the two trees, because c may point
    // to freed memory; it is dereferenced after the match. This searches whole scenes, so callers
    // test their cheaper conditions first where they can.
    if (!c)
        return false;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            for (T* found : root->GetComponentsInChildren<T>(true))
                if (found == c)
                    return !c->IsDestroyed();
    return false;
}

// Ends the press without a click and forgets all of its state, drag included. A caller that still
// needs the state must copy it first, as PointerUp does.
void Release()
{
    if (StillThere(g_pointer.pressed))
        g_pointer.pressed->SetPressed(false);
    g_pointer = PointerState{};
}

} // namespace

UiHit UiInput::HitTest(Vec2 p)
{
    const Rect canvas{0.0f, 0.0f, CANVAS_WIDTH, CANVAS_HEIGHT};
    GameObject* topmost = nullptr;
    // The persistent scene has to come second: Walk keeps the last match, so its objects win over
    // the active scene's.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            Walk(*root, canvas, p, topmost);

    UiHit hit;
    hit.target = topmost;
    for (GameObject* o = topmost; o; o = o->Parent())
    {
        // The nearest button or field wins, and a button goes before a field on the same object.
        // The climb continues after that to find the scroll list, so a press on a button in a row
        // knows both and can become either a click or a drag.
        if (!hit.button && !hit.input)
        {
            if (auto* b = o->GetComponent<Button>(); Usable(b))
                hit.button = b;
            else if (auto* f = o->GetComponent<InputField>(); Usable(f))
                hit.input = f;
        }
        if (auto* s = o->GetComponent<ScrollList>(); Usable(s) && !hit.scroll)
            hit.scroll = s;
    }
    return hit;
}

void UiInput::PointerDown(Vec2 p)
{
    // A press still in progress is dropped without a click before the new one starts.
    Release();
    if (StillThere(g_hovered))
        g_hovered->SetHovered(false);
    g_hovered = nullptr;
    UiHit hit = HitTest(p);
    g_pointer.down = true;
    g_pointer.start = g_pointer.last = p;
    g_pointer.scroll = hit.scroll;
    g_pointer.input = hit.input;
    // With a non-interactable button pressed stays null, so releasing on it does nothing, yet a
    // drag from it can still scroll the list.
    if (hit.button && hit.button->Interactable())
    {
        g_pointer.pressed = hit.button;
        hit.button->SetPressed(true);
    }
    // A tap anywhere but on the focused field ends its edit.
    if (InputField* focused = InputField::Focused(); focused && focused != hit.input)
        focused->Blur();
}

void UiInput::PointerMove(Vec2 p)
{
    // With no press this only moves the hover look. The old button may be gone and goes through
    // StillThere, while the new one comes fresh from the hit test.
    if (!g_pointer.down)
    {
        Button* over = HitTest(p).button;
        if (over && !over->Interactable())
            over = nullptr;
        if (over != g_hovered && StillThere(g_hovered))
            g_hovered->SetHovered(false);
        g_hovered = over;
        if (over)
            over->SetHovered(true);
        return;
    }
    // Only vertical distance counts, and it must exceed the threshold: from y = 100, a move to 112
    // is still a press and 113 starts the drag.
    if (!g_pointer.dragging && g_pointer.scroll && std::fabs(p.y - g_pointer.start.y) > DRAG_THRESHOLD &&
        StillThere(g_pointer.scroll))
    {
        g_pointer.dragging = true;
        if (StillThere(g_pointer.pressed))
            g_pointer.pressed->SetPressed(false);
        // Forgetting both targets is what stops the release from clicking or focusing after a
        // drag.
        g_pointer.pressed = nullptr;
        g_pointer.input = nullptr;
    }
    // Scrolls by the step since the last event, not since the press. Pressed at y = 300 and moved
    // to 295, then 285, the drag starts at the second move and scrolls by 10.
    if (g_pointer.dragging && StillThere(g_pointer.scroll))
        g_pointer.scroll->ScrollBy(g_pointer.last.y - p.y);
    else if (StillThere(g_pointer.pressed))
        // Sliding off the button lifts the pressed look; sliding back restores it.
        g_pointer.pressed->SetPressed(HitTest(p).button == g_pointer.pressed);
    g_pointer.last = p;
}

void UiInput::PointerUp(Vec2 p)
{
    if (!g_pointer.down)
        return;
    // Copied because Release clears g_pointer. It is cleared before Click or Focus runs, so code
    // they call finds no press in progress.
    PointerState state = g_pointer;
    Release();
    if (state.dragging)
        return;
    // The release needs its own hit test: the click counts only if the button pressed is also the
    // one under the pointer now.
    UiHit hit = HitTest(p);
    if (state.pressed && hit.button == state.pressed && StillThere(state.pressed))
        state.pressed->Click();
    else if (state.input && hit.input == state.input && StillThere(state.input))
        state.input->Focus();
}

void UiInput::Wheel(Vec2 p, float notches)
{
    // What lies on top under the pointer decides: a row or the list itself scrolls its list, a panel
    // drawn over the list shields it.
    const Rect canvas{0.0f, 0.0f, CANVAS_WIDTH, CANVAS_HEIGHT};
    GameObject* topmost = nullptr;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            Walk(*root, canvas, p, topmost, true);
    for (GameObject* o = topmost; o; o = o->Parent())
        if (auto* s = o->GetComponent<ScrollList>(); Usable(s))
        {
            // Two notches scroll by 160 units. The nearest usable list takes the wheel even when
            // it is already at its end; it is not passed on to a list further out.
            s->ScrollBy(notches * ScrollList::WHEEL_STEP);
            return;
        }
}

void UiInput::KeyPress(Key key)
{
    if (InputField* f = InputField::Focused())
    {
        if (key == Key::Return)
        {
            f->Blur();
            return;
        }
        if (key == Key::Backspace)
        {
            f->Backspace();
            return;
        }
        if (IsDigitKey(key))
            return;
    }
    // A copy: listeners may add or remove listeners while they run.
    const std::vector<KeyListenerEntry> listeners = g_keyListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
    {
        const int handle = it->handle;
        // Checked against the live list just before each call, since a listener that ran earlier
        // in this delivery may have removed this one. One added meanwhile is not in the copy and
        // waits for the next key.
        const bool stillThere =
            std::any_of(g_keyListeners.begin(), g_keyListeners.end(),
                        [handle](const KeyListenerEntry& e) { return e.handle == handle; });
        if (stillThere && it->listener(key))
            return;
    }
}

int UiInput::AddKeyListener(KeyListener listener)
{
    const int handle = g_nextKeyHandle++;
    g_keyListeners.push_back({handle, std::move(listener)});
    return handle;
}

void UiInput::RemoveKeyListener(int handle)
{
    std::erase_if(g_keyListeners, [handle](const KeyListenerEntry& e) { return e.handle == handle; });
}

void UiInput::ClearKeyListeners()
{
    g_keyListeners.clear();
}

void UiInput::TextInput(const std::string& utf8)
{
    // Without a focused field the text is dropped.
    if (InputField* f = InputField::Focused())
        f->InsertText(utf8);
}

void UiInput::TextEditing(const std::string& composition)
{
    if (InputField* f = InputField::Focused())
        f->SetComposition(composition);
}

void UiInput::Backspace()
{
    if (InputField* f = InputField::Focused())
        f->Backspace();
}

bool UiInput::IsPointerDown()
{
    return g_pointer.down;
}

void UiInput::Cancel()
{
    Release();
}

} // namespace engine
