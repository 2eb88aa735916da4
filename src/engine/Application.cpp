#include "engine/Application.h"

#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace engine
{

namespace
{

std::atomic<bool> g_stopSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

std::vector<std::string> Subtags(const std::string& tag)
{
    // "zh_TW.UTF-8@euro" -> "zh", "tw"; "zh-Hant-HK" -> "zh", "hant", "hk".
    std::string t = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string current;
    for (char c : t)
    {
        if (c == '-' || c == '_')
        {
            parts.push_back(current);
            current.clear();
        }
        else
            current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    parts.push_back(current);
    return parts;
}

} // namespace

SystemLanguage ParseSystemLanguage(const std::string& tag)
{
    const auto parts = Subtags(tag);
    const std::string& language = parts[0];
    if (language == "en")
        return SystemLanguage::English;
    if (language == "ja")
        return SystemLanguage::Japanese;
    if (language != "zh")
        return SystemLanguage::Other;
    auto has = [&](std::initializer_list<const char*> names)
    {
        return std::any_of(
            parts.begin() + 1, parts.end(),
            [&](const std::string& p)
            { return std::any_of(names.begin(), names.end(), [&](const char* n) { return p == n; }); });
    };
    // A script subtag decides over a region: "zh-Hant-CN" is Traditional.
    if (has({"hans"}))
        return SystemLanguage::ChineseSimplified;
    if (has({"hant"}))
        return SystemLanguage::ChineseTraditional;
    if (has({"cn", "sg", "my"}))
        return SystemLanguage::ChineseSimplified;
    if (has({"tw", "hk", "mo"}))
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

void Application::RequestQuitFromSignal()
{
    g_stopSignalled.store(true);
}

bool Application::StopSignalled()
{
    return g_stopSignalled.load();
}

void Application::ClearStopSignalForTests()
{
    g_stopSignalled.store(false);
}

int Application::AddPauseListener(PauseListener listener)
{
    m_listeners.push_back({m_nextId, std::move(listener), nullptr});
    return m_nextId++;
}

int Application::AddQuitListener(QuitListener listener)
{
    m_listeners.push_back({m_nextId, nullptr, std::move(listener)});
    return m_nextId++;
}

void Application::RemoveListener(int id)
{
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const Listener& l) { return l.id == id; }),
                      m_listeners.end());
}

// A repeated notification of the same state (a minimise reported twice) is dropped, so owners flush once.
// Components hear it first, then the listeners; a listener added or removed during the walk takes effect
// from the next notification.
void Application::NotifyPause(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    Engine::BroadcastPause(paused);
    const auto listeners = m_listeners;
    for (const auto& l : listeners)
        if (l.pause)
            l.pause(paused);
}

// Only the first quit notification is delivered.
void Application::NotifyQuit()
{
    if (m_quitNotified)
        return;
    m_quitNotified = true;
    Engine::BroadcastQuit();
    const auto listeners = m_listeners;
    for (const auto& l : listeners)
        if (l.quit)
            l.quit();
}

} // namespace engine
