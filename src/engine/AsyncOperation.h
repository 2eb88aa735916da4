#pragma once
// A scene load in progress, from SceneManager::LoadSceneAsync. Progress rises to 0.9 over a few frames;
// while activation is held it stays there. Once activation is allowed, the switch happens at the next
// frame boundary, after which progress is 1 and IsDone is true.
// A load of a scene with no builder never finishes (progress 0, Failed true) and its error is logged.

#include <string>

namespace engine
{

class AsyncOperation
{
public:
    explicit AsyncOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    // Default true: the scene appears as soon as it is loaded.
    bool AllowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowSceneActivation = allow; }

    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool Failed() const { return m_failed; }
    const std::string& SceneName() const { return m_sceneName; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    bool m_allowSceneActivation = true;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace engine
