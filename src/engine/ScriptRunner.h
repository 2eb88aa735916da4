#pragma once
// Plays a script of player actions and checks, one command a line, between frames:
//
//   # comment; blank lines are ignored
//   wait 1.5                       frames of game time at the target frame rate (1.5 s at 30 fps: 45)
//   click MainView/InfoBtn         presses the button; hidden, missing or non-interactable is an error
//   hover MainView/InfoBtn         rests the pointer on the object's centre (tooltips); hidden is an error
//   type MasterNameView/Input Bob  replaces the input field's text as if typed, then ends the edit
//   expect-text MainView/Gold 1,000
//   expect-visible InfoView
//   expect-hidden InfoView
//   wait-visible QteView/Btn 80    frames until the object is visible, at most 80 s of game time (then
//                                  an error); for what comes up at a random moment
//   scroll RoleList/Content/Role7 400
//                                  scrolls the scroll list at or above the object by 400 canvas units
//                                  (positive towards the end, negative back; kept within the list), so
//                                  rows off screen come into view; click itself never scrolls
//   key Escape                     a key press through the engine's input (UiInput::KeyPress): Escape,
//                                  Tab, Return, Backspace, F11, 0 to 9
//   screenshot out/info.png        through the handler the window backend gives
//   quit                           ends the run (so does the end of the script)
//
// PATH is an object path under "Canvas" (a leading "Canvas/" may be written). TEXT is the rest of the
// line; wrap it in double quotes to keep leading or trailing spaces, or to expect an empty text.
// A failure prints "FILE:LINE: ...", with the expected and the actual value, to stderr and the log,
// stops the script, and makes ExitCode() 1; the application is asked to quit either way. Messages
// quote long lines and texts by their start only. A UTF-8 byte-order mark at the start is skipped.
//
// The runner is a component on a persistent object (Install), stepping once per frame after the
// scene's own updates.

#include "engine/Component.h"
#include "engine/Key.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class ScriptRunner : public Component
{
public:
    // A week of game time: longer than any script plays (a longer stretch is --run-seconds' job), and a
    // wait of 1e308 s would never end.
    static constexpr double MAX_WAIT_SECONDS = 7.0 * 86400.0;

    using ScreenshotHandler = std::function<bool(const std::string& file)>;

    // Reads and checks the whole script; false (and a message naming the file and line) when a line
    // is no command or lacks its arguments. Nothing runs before the whole script parsed.
    bool LoadFile(const std::filesystem::path& file);
    bool LoadText(const std::string& label, const std::string& text);

    void SetScreenshotHandler(ScreenshotHandler handler) { m_screenshot = std::move(handler); }

    // Creates the persistent object "ScriptRunner" carrying a runner loaded from `file`; null (with the
    // message logged and printed) when the script does not parse.
    static ScriptRunner* Install(const std::filesystem::path& file, ScreenshotHandler handler = nullptr);

    // Runs commands until a wait, the end, or a failure.
    void Step();
    void Update() override { Step(); }

    bool Finished() const { return m_finished; }
    // 0 while running and after a successful run, 1 after a failure.
    int ExitCode() const { return m_exitCode; }
    // The failure line ("FILE:LINE: ..."), empty when none.
    const std::string& Failure() const { return m_failure; }

private:
    // Farther than any list is long; a bigger number is a typo.
    static constexpr double MAX_SCROLL = 1e6;

    enum class Op
    {
        Click,
        Hover,
        Type,
        Wait,
        ExpectText,
        ExpectVisible,
        ExpectHidden,
        WaitVisible,
        Scroll,
        PressKey,
        Screenshot,
        Quit,
    };
    struct Command
    {
        Op op;
        int line;
        std::string path;
        std::string text;
        double seconds = 0.0; // wait
        float pixels = 0.0f;  // scroll
        Key key = Key::Escape;
    };

    bool Run(const Command& c);
    bool Fail(const Command& c, const std::string& message);
    void End();

    std::string m_label;
    std::vector<Command> m_commands;
    std::size_t m_next = 0;
    long long m_waitFrames = 0;
    // The wait-visible command being waited on (an index into m_commands), and the frames it has left.
    std::optional<std::size_t> m_waitVisible;
    long long m_waitVisibleFrames = 0;
    bool m_finished = false;
    int m_exitCode = 0;
    std::string m_failure;
    ScreenshotHandler m_screenshot;
};

} // namespace engine
