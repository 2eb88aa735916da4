#pragma once
// Pointer and keyboard input on the object tree, in canvas units (the window backend maps window
// pixels through its letterbox first; scripts and tests call it directly).
//
// A tap goes to the topmost tap target under the pointer: an object with a button, an input field,
// an image or label marked as raycast target, or a RaycastTarget. Drawing order decides "topmost":
// the active scene's tree in order, then the persistent objects, children over their parent, later
// siblings over earlier ones. Anything outside a ScrollList's rectangle is not hit through it. From
// that target the nearest button or input field on it or an ancestor takes the tap; a target with
// neither swallows it (a panel's background shields the screen under it).
//
// Press and release on the same interactable button clicks it; while pressed it shows its pressed
// look. Dragging more than DRAG_THRESHOLD inside a scroll list scrolls it instead and cancels the press.

#include "engine/Key.h"
#include "engine/RectTransform.h"

#include <functional>
#include <string>

namespace engine
{

class Button;
class GameObject;
class InputField;
class ScrollList;

struct UiHit
{
    GameObject* target = nullptr; // the topmost tap target, null when the tap hits nothing
    Button* button = nullptr;     // the button that takes the tap (may be non-interactable)
    InputField* input = nullptr;  // or the input field
    ScrollList* scroll = nullptr; // the innermost scroll list around the target
};

class UiInput
{
public:
    static constexpr float DRAG_THRESHOLD = 12.0f;

    static UiHit HitTest(Vec2 canvasPoint);

    static void PointerDown(Vec2 canvasPoint);
    static void PointerMove(Vec2 canvasPoint);
    static void PointerUp(Vec2 canvasPoint);
    // Positive notches scroll the content up (towards its end), as a wheel turned towards the user.
    static void Wheel(Vec2 canvasPoint, float notches);

    // A key press. While an input field has focus, the keys it uses stay with it (Return ends the edit,
    // Backspace deletes, a digit arrives as text input instead); every other press goes to the key
    // listeners, the last added first, until one returns true (it used the key).
    static void KeyPress(Key key);
    // Returns a handle for RemoveKeyListener. A listener removed during a delivery is not called.
    using KeyListener = std::function<bool(Key)>;
    static int AddKeyListener(KeyListener listener);
    static void RemoveKeyListener(int handle);
    // Drops every key listener (tests).
    static void ClearKeyListeners();

    // Keyboard, to the focused input field.
    static void TextInput(const std::string& utf8);
    static void TextEditing(const std::string& composition);
    static void Backspace();

    // Whether a press is in progress.
    static bool IsPointerDown();
    // Drops a press or drag in progress (scene change, focus loss).
    static void Cancel();
};

} // namespace engine
