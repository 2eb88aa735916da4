#pragma once
// The scenes: builders registered by name fill a fresh Scene when it is loaded (the layout loader
// registers one per layout file), one active scene at a time, and the persistent objects that survive
// every change. Changes happen only at a frame boundary (Engine::Frame, after the updates), so no
// component sees its scene vanish in the middle of a frame.
//
// A change unloads the old scene (OnDisable then OnDestroy through it, then deletes it), makes the new
// scene active, runs its builder with life-cycle steps held back, and then gives the whole new tree
// Awake/OnEnable in tree order, so an Awake finds every object of its scene.

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{

class GameObject;

class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    // A later registration under the same name replaces the earlier.
    static void RegisterSceneBuilder(const std::string& name, Builder builder);
    static bool HasSceneBuilder(const std::string& name);

    // Before the first load: an empty scene named "".
    static Scene& GetActiveScene();
    // Holds the DontDestroyOnLoad objects.
    static Scene& PersistentScene();

    // Replaces the active scene at the next frame boundary. An unknown name logs an error and changes
    // nothing. Several calls in one frame: the last wins.
    static void LoadScene(const std::string& name);
    // Never null; see AsyncOperation for progress and failure.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Moves the object to the persistent roots (a child is taken out of its parent first, with a
    // warning); it then survives every scene change.
    static void DontDestroyOnLoad(GameObject* object);

    // Called by Engine::Frame: advances async loads and performs the change that became due.
    static void ProcessSceneChanges();
    // Drops every scene, object and builder without life-cycle steps.
    static void ResetForTests();

private:
    static void SwitchTo(const std::string& name);
    static void TearDownScene(Scene& scene);
};

} // namespace engine
