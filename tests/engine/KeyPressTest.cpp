// Key presses through the engine's input: who gets them, in which order, and the names scripts use.

#include "WidgetTestSupport.h"
#include "engine/InputField.h"
#include "engine/Key.h"
#include "engine/UiInput.h"

using namespace engine;

namespace
{

class KeyPressTest : public enginetest::WidgetTest
{
protected:
    // A listener that records "name:key" and reports the key used when `uses` says so.
    int Listen(const std::string& name, bool uses)
    {
        return UiInput::AddKeyListener(
            [this, name, uses](Key key)
            {
                heard.push_back(name + ":" + std::string(KeyName(key)));
                return uses;
            });
    }
    std::vector<std::string> heard;
};

TEST_F(KeyPressTest, TheLastListenerAddedHearsFirstAndOneThatUsesTheKeyStopsIt)
{
    Listen("screen", true);
    Listen("panel", false);
    const int dialog = Listen("dialog", true);
    UiInput::KeyPress(Key::Escape);
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog:Escape"}));

    heard.clear();
    UiInput::RemoveKeyListener(dialog);
    UiInput::KeyPress(Key::Tab);
    EXPECT_EQ(heard, (std::vector<std::string>{"panel:Tab", "screen:Tab"}));
}

TEST_F(KeyPressTest, AListenerRemovedDuringADeliveryIsNotCalled)
{
    // Scenario: the top listener closes the panel under it while handling the key.
    int panel = 0;
    Listen("screen", false);
    panel = Listen("panel", false);
    UiInput::AddKeyListener(
        [&](Key)
        {
            UiInput::RemoveKeyListener(panel);
            heard.push_back("closer");
            return false;
        });
    UiInput::KeyPress(Key::Escape);
    EXPECT_EQ(heard, (std::vector<std::string>{"closer", "screen:Escape"}));
}

TEST_F(KeyPressTest, AFocusedFieldKeepsReturnBackspaceAndDigits)
{
    MakeCanvas();
    auto* field = MakeBox("Name", GameObject::Find("Canvas"), 0, 0, 300, 50)->AddComponent<InputField>();
    Frames(1);
    Listen("screen", true);
    ASSERT_TRUE(field->Focus());
    field->InsertText("ab");
    UiInput::KeyPress(Key::Digit4);
    UiInput::KeyPress(Key::Backspace);
    UiInput::KeyPress(Key::F11);
    EXPECT_EQ(field->Text(), "a");
    UiInput::KeyPress(Key::Return);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen:F11"}));
    // Without focus the same keys are the listeners'.
    UiInput::KeyPress(Key::Return);
    UiInput::KeyPress(Key::Digit4);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen:F11", "screen:Return", "screen:4"}));
}

TEST_F(KeyPressTest, NamesRoundTripAndOnlyKnownNamesAreKeys)
{
    for (const char* name : {"Escape", "Tab", "Return", "Backspace", "F11", "0", "5", "9"})
    {
        const std::optional<Key> key = KeyFromName(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(KeyName(*key), name);
    }
    for (const char* name : {"", "escape", "10", "F12", " Tab"})
        EXPECT_FALSE(KeyFromName(name).has_value()) << "'" << name << "'";
}

} // namespace
