/*
 * Parses a whole script into a command list, then plays it a stretch at a time, one Step per
 * frame. Step first serves a running wait (a frame countdown or a wait for an object to show),
 * then feeds commands to Run until one returns false, which means a wait, a failure or quit.
 * Failures while playing go through Fail, which records the message and exit code and calls End;
 * End marks the runner finished and asks the application to quit. Engine::WatchNextFrame is called
 * ahead of each frame in which commands or visibility checks are due.
 */
#include "engine/ScriptRunner.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PointerHover.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/ScrollList.h"
#include "engine/UiInput.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <spdlog/fmt/fmt.h>
#include <sstream>
#include <string_view>

namespace engine
{

namespace
{

// Carriage returns count as blanks, so a script with CRLF line ends parses like one with LF. A
// string of blanks alone gives an empty result.
std::string Trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "text" keeps its inner spaces; anything else is taken as written (already trimmed).
std::string Unquote(const std::string& s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

// At most `limit` bytes of `s`, cut on a character boundary, with "..." when cut: a 10 MB line in a
// message helps nobody.
std::string SecondsText(double seconds)
{
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// The limit leaves out the dots: a 200-byte ASCII text comes back as 120 bytes plus "...". Bytes
// of the form 10xxxxxx continue a UTF-8 character, so the cut steps back until it stands at the
// start of one.
std::string Excerpt(const std::string& s, std::size_t limit = 120)
{
    if (s.size() <= limit)
        return s;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return s.substr(0, cut) + "...";
}

std::string Quoted(const std::string& s)
{
    return fmt::format("\"{}\"", Excerpt(s));
}

// A finite number of the whole word ("1.5", "-400"); false for anything else.
bool ParseNumber(const std::string& word, double& value)
{
    // Without this check an empty word would pass as 0, because strtod stops at once on the
    // terminating NUL.
    if (word.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // "1.5x" fails because the parse stops at the x; "inf", "nan" and an overflowing "1e999" fail
    // the finite test, so the range checks in LoadText never meet a NaN.
    return *end == '\0' && std::isfinite(value);
}

std::string WaitRange(const std::string& what)
{
    return fmt::format("{} from 0 to {:g}", what, ScriptRunner::MAX_WAIT_SECONDS);
}

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// "MainView/Gold" becomes "Canvas/MainView/Gold". The slash in the prefix test matters:
// "CanvasTop/Gold" is not taken as already rooted and becomes "Canvas/CanvasTop/Gold".
GameObject* FindUnderCanvas(const std::string& path)
{
    std::string full = path.starts_with("Canvas/") || path == "Canvas" ? path : "Canvas/" + path;
    return GameObject::Find(full);
}

void Report(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    Log::Error(std::string_view(line));
}

} // namespace

// The file is read in binary mode so its bytes reach LoadText unchanged, and its path becomes the
// label that starts each failure message.
bool ScriptRunner::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        m_failure = file.string() + ": cannot read the script";
        Report(m_failure);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(file.string(), text.str());
}

// Resets the position and the result of an earlier script, then parses line by line and stops at
// the first bad one. A parse error sets m_failure but neither touches the exit code nor asks the
// application to quit; the caller acts on the false result.
bool ScriptRunner::LoadText(const std::string& label, const std::string& text)
{
    m_label = label;
    m_commands.clear();
    m_next = 0;
    m_finished = false;
    m_exitCode = 0;
    m_failure.clear();

    std::istringstream lines(text.starts_with(UTF8_BOM) ? text.substr(UTF8_BOM.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw))
    {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++number;
        // The commands take their words as C strings further on, where a NUL would end the line unseen.
        if (raw.find('\0') != std::string::npos)
        {
            m_failure = label + ":" + std::to_string(number) + ": the line holds a NUL byte";
            Report(m_failure);
            return false;
        }
        std::string line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t space = line.find_first_of(" \t");
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? std::string{} : Trim(line.substr(space + 1));
        // For "type View/Input  Bob Lee" the path is "View/Input" and the text after it is "Bob
        // Lee". With a single word, path equals rest and the text is empty.
        std::string path = rest.substr(0, rest.find_first_of(" \t"));
        std::string after =
            path.size() < rest.size() ? Unquote(Trim(rest.substr(path.size()))) : std::string{};

        // Returns false so that a branch can report and leave LoadText in one statement.
        auto bad = [&](const std::string& why)
        {
            m_failure = label + ":" + std::to_string(number) + ": " + why + ": " + Excerpt(line, 80);
            Report(m_failure);
            return false;
        };
        // Quit only fills the field here; each branch that accepts the line sets its own op.
        Command c{Op::Quit, number, {}, {}, 0.0};
        if (word == "click" || word == "hover" || word == "expect-visible" || word == "expect-hidden")
        {
            // A path shorter than the rest of the line means a second word follows, which these
            // commands do not take.
            if (path.empty() || path.size() != rest.size())
                return bad(word + " takes one object path");
            c.op = word == "click"            ? Op::Click
                   : word == "hover"          ? Op::Hover
                   : word == "expect-visible" ? Op::ExpectVisible
                                              : Op::ExpectHidden;
            c.path = path;
        }
        else if (word == "type" || word == "expect-text")
        {
            if (path.empty())
                return bad(word + " takes an object path and a text");
            c.op = word == "type" ? Op::Type : Op::ExpectText;
            c.path = path;
            c.text = after;
        }
        else if (word == "wait")
        {
            double seconds = 0.0;
            if (!ParseNumber(rest, seconds) || seconds < 0.0 || seconds > MAX_WAIT_SECONDS)
                return bad(WaitRange("wait takes a number of seconds"));
            c.op = Op::Wait;
            c.seconds = seconds;
        }
        else if (word == "wait-visible")
        {
            double seconds = 0.0;
            // With no number after the path, the remainder is empty and ParseNumber rejects it.
            if (path.empty() || !ParseNumber(Trim(rest.substr(path.size())), seconds) || seconds < 0.0 ||
                seconds > MAX_WAIT_SECONDS)
                return bad(WaitRange("wait-visible takes an object path and a number of seconds"));
            c.op = Op::WaitVisible;
            c.path = path;
            c.seconds = seconds;
        }
        else if (word == "scroll")
        {
            const std::string amount = Trim(rest.substr(path.size()));
            double pixels = 0.0;
            if (path.empty() || !ParseNumber(amount, pixels) || std::fabs(pixels) > MAX_SCROLL)
                return bad("scroll takes an object path and a distance in canvas units");
            c.op = Op::Scroll;
            c.path = path;
            c.pixels = static_cast<float>(pixels);
        }
        else if (word == "key")
        {
            const std::optional<Key> key = KeyFromName(rest);
            if (!key)
                return bad("key takes one of Escape, Tab, Return, Backspace, F11, 0 to 9");
            c.op = Op::PressKey;
            c.key = *key;
        }
        else if (word == "screenshot")
        {
            if (rest.empty())
                return bad("screenshot takes a file name");
            c.op = Op::Screenshot;
            c.text = Unquote(rest);
        }
        else if (word == "quit")
        {
            if (!rest.empty())
                return bad("quit takes nothing");
            c.op = Op::Quit;
        }
        else
            return bad("unknown command \"" + Excerpt(word, 40) + "\"");
        m_commands.push_back(std::move(c));
    }
    return true;
}

// The handler is stored before loading, and the object is made persistent so that a scene change
// in the script does not end the run. On a parse failure the object is destroyed again. The
// returned pointer belongs to the object, not to the caller.
ScriptRunner* ScriptRunner::Install(const std::filesystem::path& file, ScreenshotHandler handler)
{
    GameObject* object = GameObject::Create("ScriptRunner");
    SceneManager::DontDestroyOnLoad(object);
    auto* runner = object->AddComponent<ScriptRunner>();
    runner->SetScreenshotHandler(std::move(handler));
    if (!runner->LoadFile(file))
    {
        GameObject::Destroy(object);
        return nullptr;
    }
    Engine::WatchNextFrame(); // the first commands run in the next frame
    return runner;
}

void ScriptRunner::Step()
{
    if (m_finished)
        return;
    // A wait of 45 frames returns early from the next 44 steps; the 45th brings the count to 0 and
    // falls through to the commands. The frame is asked to be watched one step ahead, when the
    // count reaches 1.
    if (m_waitFrames > 0 && --m_waitFrames > 0)
    {
        if (m_waitFrames == 1)
            Engine::WatchNextFrame(); // the next step looks at the screen
        return;
    }
    if (m_waitVisible)
    {
        const Command& c = m_commands[*m_waitVisible];
        GameObject* object = FindUnderCanvas(c.path);
        // An object that is missing while the wait runs counts as hidden. Visibility is tested
        // before the countdown, so an object that appears on the last allowed step still passes.
        if (!object || !object->ActiveInHierarchy())
        {
            if (--m_waitVisibleFrames <= 0)
            {
                m_waitVisible.reset();
                Fail(c, "wait-visible " + c.path + ": still hidden after " + SecondsText(c.seconds) + " s");
                return;
            }
            Engine::WatchNextFrame();
            return;
        }
        m_waitVisible.reset();
    }
    while (m_next < m_commands.size())
    {
        // The position moves on before the command runs, so a command that returns false is not
        // run again in the next step.
        const Command& c = m_commands[m_next++];
        if (!Run(c))
        {
            // A longer wait asks for its watched frame itself, near its end. A wait-visible leaves
            // m_waitFrames at 0 and so gets the next frame watched here.
            if (!m_finished && m_waitFrames <= 1)
                Engine::WatchNextFrame();
            return; // a wait, a failure or quit
        }
    }
    // Running out of commands ends the run like quit, with the exit code still 0.
    End();
}

// Returns true when the next command may run in the same step. The first switch handles the
// commands that need no object; the others share one lookup, so a missing object fails all of them
// alike, expect-hidden and the start of a wait-visible included.
bool ScriptRunner::Run(const Command& c)
{
    switch (c.op)
    {
    case Op::Wait:
    {
        // A wait too long to count in frames waits for as long as frames can be counted.
        const double frames = std::round(c.seconds * Runtime::App().TargetFrameRate());
        constexpr long long most = std::numeric_limits<long long>::max();
        // The largest long long has no exact double and rounds up to 2^63, which would overflow
        // the cast, so the test is >= and the cast runs only below it.
        m_waitFrames = frames >= static_cast<double>(most) ? most : static_cast<long long>(frames);
        // A wait that rounds to no frames, such as 0.01 s at 30 fps, goes straight on to the next
        // command.
        return m_waitFrames == 0;
    }
    case Op::PressKey:
        UiInput::KeyPress(c.key);
        return true;
    case Op::Quit:
        End();
        return false;
    case Op::Screenshot:
        if (!m_screenshot)
            return Fail(c, "screenshot " + c.text + ": no renderer to take screenshots with");
        if (!m_screenshot(c.text))
            return Fail(c, "screenshot " + c.text + ": could not be written");
        return true;
    default:
        break;
    }

    GameObject* object = FindUnderCanvas(c.path);
    if (!object)
        return Fail(c, "no object Canvas/" + Excerpt(c.path));
    bool visible = object->ActiveInHierarchy();
    switch (c.op)
    {
    case Op::ExpectVisible:
        return visible || Fail(c, "expect-visible " + c.path + ": expected visible, actual hidden");
    case Op::ExpectHidden:
        return !visible || Fail(c, "expect-hidden " + c.path + ": expected hidden, actual visible");
    case Op::WaitVisible:
    {
        if (visible)
            return true;
        const double frames = std::round(c.seconds * Runtime::App().TargetFrameRate());
        if (frames < 1.0)
            return Fail(c,
                        "wait-visible " + c.path + ": still hidden after " + SecondsText(c.seconds) + " s");
        constexpr long long most = std::numeric_limits<long long>::max();
        m_waitVisibleFrames = frames >= static_cast<double>(most) ? most : static_cast<long long>(frames);
        // m_next already points past this command, so its index is one less. Step reads the path
        // and the seconds back through it.
        m_waitVisible = m_next - 1;
        return false;
    }
    case Op::Click:
    {
        auto* button = object->GetComponent<Button>();
        if (!button)
            return Fail(c, "click " + c.path + ": the object has no button");
        if (!visible || !button->IsLive())
            return Fail(c, "click " + c.path + ": the button is hidden");
        if (!button->Interactable())
            return Fail(c, "click " + c.path + ": the button is not interactable");
        button->Click();
        return true;
    }
    case Op::Hover:
    {
        if (!visible)
            return Fail(c, "hover " + c.path + ": the object is hidden");
        // The pointer comes to rest on the object's centre, as a mouse moved there would.
        const Rect r = object->WorldRect();
        PointerHover::Moved({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        return true;
    }
    case Op::Scroll:
    {
        ScrollList* list = nullptr;
        // Climbs from the object itself towards the root and takes the nearest scroll list, so a
        // row inside the list can be named as the target.
        for (GameObject* o = object; o && !list; o = o->Parent())
            list = o->GetComponent<ScrollList>();
        if (!list)
            return Fail(c, "scroll " + c.path + ": no scroll list at or above the object");
        if (!visible)
            return Fail(c, "scroll " + c.path + ": the object is hidden");
        list->ScrollBy(c.pixels);
        return true;
    }
    case Op::Type:
    {
        auto* field = object->GetComponent<InputField>();
        if (!field)
            return Fail(c, "type " + c.path + ": the object has no input field");
        // Focus comes first because its result tells whether the field accepts input; nothing is
        // changed when it refuses. The old text is cleared before the insert, so a type command
        // without a text empties the field.
        if (!field->Focus())
            return Fail(c, "type " + c.path + ": the input field is hidden or not interactable");
        field->SetText("");
        field->InsertText(c.text);
        field->Blur();
        return true;
    }
    case Op::ExpectText:
    {
        std::string actual;
        // A label on the object takes precedence over an input field.
        if (auto* label = object->GetComponent<Label>())
            actual = label->Text();
        else if (auto* field = object->GetComponent<InputField>())
            actual = field->Text();
        else
            return Fail(c, "expect-text " + c.path + ": the object has no label or input field");
        // The comparison is exact, including case and inner spaces.
        if (actual != c.text)
            return Fail(c, "expect-text " + c.path + ": expected " + Quoted(c.text) + ", actual " +
                               Quoted(actual));
        return true;
    }
    default:
        return true;
    }
}

// The line number is that of the command, not of the current position. The result is always false,
// so Run can return it directly and Step stops.
bool ScriptRunner::Fail(const Command& c, const std::string& message)
{
    m_failure = m_label + ":" + std::to_string(c.line) + ": " + message;
    Report(m_failure);
    m_exitCode = 1;
    End();
    return false;
}

// Sets the flag that makes later steps return at once, since frames may still run after the quit
// request. The exit code is left alone, so Fail sets it before calling this.
void ScriptRunner::End()
{
    m_finished = true;
    Runtime::App().RequestQuit();
}

} // namespace engine
