// Layout files: building panels and scenes with widgets, texts, sprites and game components whose
// fields are bound before they wake, and the loud failures of broken files.

#include "engine/LayoutLoader.h"

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "engine/ListLayout.h"
#include "engine/LoopAnimation.h"
#include "engine/Scene.h"
#include "engine/ScrollList.h"
#include "engine/TweenSequence.h"

using namespace engine;

namespace
{

// Stand-ins for game components: a panel with widget fields, and the text-key component labels get.
class TipView : public LayoutComponent<TipView>
{
public:
    // Each string is the key a layout file uses under "fields". The widget pointers not marked
    // optional must be present, and the "required field left out" case relies on that for
    // m_closeBtn. The plain values m_showTime, m_count and m_title may be left out, as the
    // Tip.json files below do.
    void Fields(FieldVisitor& f)
    {
        f("m_infoText", m_infoText);
        f("m_closeBtn", m_closeBtn);
        // The scene test binds neither m_marker nor m_cells and still expects a clean build, so
        // both have to stay optional.
        f("m_marker", m_marker, FieldNeed::Optional);
        f("m_cells", m_cells, FieldNeed::Optional);
        f("m_showTime", m_showTime);
        f("m_count", m_count);
        f("m_title", m_title);
    }
    // Records what the view could see when it woke. In these tests an empty string means Awake has
    // not run, "<unbound>" means it ran before the fields were bound, and anything else is the
    // label's text at that moment.
    void Awake() override { labelAtAwake = m_infoText ? m_infoText->Text() : "<unbound>"; }

    Label* m_infoText = nullptr;
    Button* m_closeBtn = nullptr;
    GameObject* m_marker = nullptr;
    std::vector<Image*> m_cells;
    // The defaults here differ from the values in GOOD_PANEL (1.0 against 2.5, and 0 against 3 for
    // m_count), so a field the loader failed to write shows up in the checks.
    float m_showTime = 1.0f;
    int m_count = 0;
    std::string m_title;
    std::string labelAtAwake;
};

// No layout names this type. The loader adds it to the object of a label that has an "i18n" entry
// and writes the entry's value into m_key, so a test can read back which key arrived.
class TextKey : public LayoutComponent<TextKey>
{
public:
    void Fields(FieldVisitor& f) { f("m_key", m_key); }
    std::string m_key;
};

// The field paths cover two ways of finding an object: "Text" and "Cells/A" start at the object
// holding the component, while "/Canvas/Marker" starts at the top of the scene. The second kind
// needs objects that are not in this text, which LoadPanel creates.
const char* GOOD_PANEL = R"({
  // comments are allowed
  "name": "TipInfoView",
  "active": false,
  "rect": {"anchor": [0.5, 0.5], "pos": [0, -100], "size": [600, 120]},
  "components": [
    {"type": "Image", "sprite": "Image/ui/panel", "slice": [12, 12, 12, 12], "color": "#FFFFFFCC"},
    {"type": "TipView", "fields": {"m_infoText": "Text", "m_closeBtn": "Close", "m_marker": "/Canvas/Marker",
       "m_cells": ["Cells/A", "Cells/B"], "m_showTime": 2.5, "m_count": 3, "m_title": "hello"}}
  ],
  "children": [
    {"name": "Text", "rect": "stretch",
     "components": [{"type": "Label", "text": "placeholder", "i18n": "matchInfo", "fontSize": 32,
                     "color": "#102030", "align": "left", "valign": "top", "wrap": true}]},
    {"name": "Close", "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Cells", "components": [{"type": "ListLayout", "direction": "horizontal", "spacing": 4}],
     "children": [{"name": "A", "components": [{"type": "Image", "fill": 0.5, "fillMethod": "horizontal"}]},
                  {"name": "B", "components": [{"type": "Image", "raycast": false}]}]},
    {"name": "Input", "components": [{"type": "InputField", "placeholder": "name", "maxLength": 8}]},
    {"name": "List", "components": [{"type": "ScrollList", "content": "Rows"}], "children": [{"name": "Rows"}]},
    {"name": "Pulse", "components": [{"type": "LoopAnimation", "kind": "scale", "from": [1, 1], "to": [1.1, 1.1], "period": 0.4}]},
    {"name": "Drop", "components": [{"type": "TweenSequence", "steps": [{"move": [0, 204], "duration": 0.4}, {"wait": 2}]}]}
  ]
})";

class LayoutLoaderTest : public enginetest::WidgetTest
{
protected:
    // The base set-up comes first, and the temporary asset folder is chosen before the sprite
    // files are written. The registry is a member of the fixture, so its types stay registered
    // when a test resets the runtime halfway through.
    void SetUp() override
    {
        WidgetTest::SetUp();
        UseTempAssets();
        WritePngHeader("Image/ui/panel", 64, 64);
        WritePngHeader("Image/ui/bg", 720, 1280);
        registry.Register<TipView>("TipView");
        // Names the component and the field that receive a label's "i18n" value. Without this call
        // such a label is a load error, which LabelKeyNeedsTheGameTextComponent checks.
        registry.RegisterTextKey<TextKey>("I18n", "m_key");
    }
    // A canvas with a "Marker" object, and the panel text loaded under it.
    GameObject* LoadPanel(const std::string& text, LayoutLoader& loader)
    {
        // The canvas and its Marker must exist before the load, because "/Canvas/Marker" is looked
        // up while the panel is being built. The path given to the loader only labels the text in
        // error lines; the content comes from the argument.
        GameObject* canvas = MakeCanvas();
        GameObject::Create("Marker", canvas);
        return loader.LoadPanelFromText("layout/Test/Tip.json", text, *canvas);
    }

    ComponentRegistry registry;
};

TEST_F(LayoutLoaderTest, PanelWithWidgetsTextsSpritesAndFields)
{
    // Every kind of entry lands where the file says, and the game component has its fields before
    // its Awake (it wakes when the hidden panel is first shown).
    LayoutLoader loader(registry);
    GameObject* panel = LoadPanel(GOOD_PANEL, loader);
    ASSERT_NE(panel, nullptr) << (loader.Errors().empty() ? "" : loader.Errors().front());
    // The panel has to stay hidden here: the Awake check at the end of this test needs a component
    // that is bound but not yet awake.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->Transform().sizeDelta, (Vec2{600, 120}));
    EXPECT_EQ(panel->Transform().anchoredPosition, (Vec2{0, -100}));

    auto* bg = panel->GetComponent<Image>();
    ASSERT_NE(bg->GetSprite(), nullptr);
    // 64 is the width SetUp gave to the file Image/ui/panel.
    EXPECT_EQ(bg->GetSprite()->width, 64);
    EXPECT_EQ(bg->Slice(), (SliceBorder{12, 12, 12, 12}));
    // The last two digits of "#FFFFFFCC" are the alpha. The label's "#102030" has only six digits
    // and gets 255.
    EXPECT_EQ(bg->GetColor(), (Color{255, 255, 255, 0xCC}));

    auto* view = panel->GetComponent<TipView>();
    ASSERT_NE(view, nullptr);
    // The file names an object, and the type of the field picks the component on it: the same kind
    // of path gives a Label here, a Button for m_closeBtn and the object itself for m_marker.
    EXPECT_EQ(view->m_infoText, panel->FindChild("Text")->GetComponent<Label>());
    EXPECT_EQ(view->m_closeBtn, panel->FindChild("Close")->GetComponent<Button>());
    EXPECT_FALSE(view->m_closeBtn->Interactable());
    EXPECT_EQ(view->m_marker, GameObject::Find("Canvas/Marker"));
    // A list of paths binds in file order, so entry 0 is Cells/A with its fill of 0.5 and entry 1
    // is Cells/B with raycast off.
    ASSERT_EQ(view->m_cells.size(), 2u);
    EXPECT_FLOAT_EQ(view->m_cells[0]->FillAmount(), 0.5f);
    EXPECT_FALSE(view->m_cells[1]->RaycastTarget());
    EXPECT_FLOAT_EQ(view->m_showTime, 2.5f);
    EXPECT_EQ(view->m_count, 3);
    EXPECT_EQ(view->m_title, "hello");

    auto* label = view->m_infoText;
    EXPECT_EQ(label->FontSize(), 32);
    EXPECT_EQ(label->GetColor(), (Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(label->HAlign(), HorizontalAlign::Left);
    EXPECT_TRUE(label->Wrap());
    ASSERT_NE(label->Owner().GetComponent<TextKey>(), nullptr);
    EXPECT_EQ(label->Owner().GetComponent<TextKey>()->m_key, "matchInfo");

    EXPECT_EQ(panel->FindChild("Input")->GetComponent<InputField>()->MaxLength(), 8);
    // "content" is also a path, and it starts at the List object, so "Rows" means List/Rows.
    EXPECT_EQ(panel->FindChild("List")->GetComponent<ScrollList>()->Content(), panel->FindChild("List/Rows"));
    EXPECT_EQ(panel->FindChild("Cells")->GetComponent<ListLayout>()->Direction(), ListDirection::Horizontal);
    EXPECT_EQ(panel->FindChild("Pulse")->GetComponent<LoopAnimation>()->Kind(), LoopKind::Scale);
    // The wait counts as a step of its own: one move and one wait make 2.
    EXPECT_EQ(panel->FindChild("Drop")->GetComponent<TweenSequence>()->StepCount(), 2);

    // Still empty, so Awake has not run although all fields are already bound. Showing the panel
    // runs it, and the text it then finds is the file's "placeholder", since TextKey does nothing
    // with its key.
    EXPECT_EQ(view->labelAtAwake, "");
    panel->SetActive(true);
    EXPECT_EQ(view->labelAtAwake, "placeholder");
}

TEST_F(LayoutLoaderTest, BrokenPanelsFailLoudlyNamingFileAndObject)
{
    // Each broken entry fails the load with an error line holding the file, the object path and the
    // cause; nothing broken passes quietly.
    struct Case
    {
        const char* scenario;
        std::string text;
        std::vector<std::string> expected; // fragments of the error line
    };
    // Wraps a component list, and children if given, in a valid panel named "Panel", so the only
    // fault is the one in the case. Cases whose fault lies outside the component list write the
    // whole text themselves.
    auto panel = [](const std::string& components, const std::string& children = "[]")
    { return R"({"name": "Panel", "components": )" + components + R"(, "children": )" + children + "}"; };
    // Only the first error of a load is compared, so every other part of an entry must be valid.
    // For example, the missing "Txt" case still supplies a real Close button, so that m_closeBtn
    // adds no error of its own.
    const Case cases[] = {
        {"missing sprite",
         panel(R"([{"type": "Image", "sprite": "Image/ui/nothere"}])"),
         {"Canvas/Panel", "no sprite \"Image/ui/nothere\""}},
        {"unknown component type",
         panel(R"([{"type": "TipViewz"}])"),
         {"Canvas/Panel", "unknown component type \"TipViewz\""}},
        {"field names a missing object",
         panel(R"([{"type": "TipView", "fields": {"m_infoText": "Txt", "m_closeBtn": "Close"}}])",
               R"([{"name": "Close", "components": [{"type": "Button"}]}])"),
         {"Canvas/Panel", "m_infoText", "no object \"Txt\""}},
        {"field object lacks the widget",
         panel(R"([{"type": "TipView", "fields": {"m_infoText": "Close", "m_closeBtn": "Close"}}])",
               R"([{"name": "Close", "components": [{"type": "Button"}]}])"),
         {"Canvas/Panel", "m_infoText", "has no engine::Label"}},
        {"required field left out",
         panel(R"([{"type": "TipView", "fields": {"m_infoText": "Text"}}])",
               R"([{"name": "Text", "components": [{"type": "Label"}]}])"),
         {"Canvas/Panel", "m_closeBtn", "missing"}},
        {"field the component does not have",
         panel(R"([{"type": "TipView", "fields": {"m_infoText": "T", "m_closeBtn": "T", "m_shwTime": 2}}])",
               R"([{"name": "T", "components": [{"type": "Label"}, {"type": "Button"}]}])"),
         {"Canvas/Panel", "unknown field \"m_shwTime\""}},
        {"whole number field given a fraction",
         panel(R"([{"type": "TipView", "fields": {"m_infoText": "T", "m_closeBtn": "T", "m_count": 1.5}}])",
               R"([{"name": "T", "components": [{"type": "Label"}, {"type": "Button"}]}])"),
         {"m_count", "whole number"}},
        {"misspelt widget property",
         panel(R"([{"type": "Label", "txt": "x"}])"),
         {"Canvas/Panel", "Label: unknown key \"txt\""}},
        {"misspelt object key",
         R"({"name": "Panel", "children": [{"name": "Child", "activ": false}]})",
         {"Canvas/Panel/Child", "unknown key \"activ\""}},
        {"bad colour", panel(R"([{"type": "Label", "color": "red"}])"), {"Canvas/Panel", "\"color\""}},
        {"object without a name",
         R"({"name": "Panel", "children": [{"active": false}]})",
         {"Canvas/Panel", "needs a \"name\""}},
        {"include that leaves the layout folder",
         R"({"name": "Panel", "children": ["../secret.json"]})",
         {"Canvas/Panel", "inside layout/"}},
        {"include of a file that does not exist",
         R"({"name": "Panel", "children": ["Test/Nope.json"]})",
         {"layout/Test/Nope.json"}},
        {"not JSON", R"({"name": "Panel", )", {"not valid JSON"}},
        // Regression: a number beyond a double threw out of the loader and aborted the program.
        {"number beyond a double", R"({"name": "Panel", "position": [1e309, 0]})", {"not valid JSON"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scenario);
        // LoadPanel creates a new Canvas and Marker on every call, so each case starts from an
        // empty runtime. The sprite files from SetUp are not written again because no case names
        // them.
        Runtime::ResetForTests();
        UseTempAssets();
        // A fresh capture for each case keeps the count below from including lines logged by
        // earlier cases.
        LogCapture log;
        LayoutLoader loader(registry);
        // A failed load returns null, not a partly built panel.
        EXPECT_EQ(LoadPanel(c.text, loader), nullptr);
        ASSERT_FALSE(loader.Errors().empty());
        const std::string& line = loader.Errors().front();
        EXPECT_TRUE(line.starts_with("layout/")) << line;
        for (const std::string& fragment : c.expected)
            EXPECT_NE(line.find(fragment), std::string::npos) << line << "\n  lacks: " << fragment;
        // Exactly one: an error that is both stored and logged twice would fail here too.
        EXPECT_EQ(log.Count(LogLevel::Error, line), 1) << "each error is logged";
    }
}

TEST_F(LayoutLoaderTest, LabelKeyNeedsTheGameTextComponent)
{
    // A label with a language key in a program that registered no text-key component fails rather
    // than showing its placeholder forever.
    ComponentRegistry bare;
    // Uses the empty registry in place of the fixture's, which has a text-key component. The
    // single error expected below also shows that Label itself needs no registration.
    LayoutLoader loader(bare);
    EXPECT_EQ(LoadPanel(R"({"name": "P", "components": [{"type": "Label", "i18n": "count"}]})", loader),
              nullptr);
    ASSERT_EQ(loader.Errors().size(), 1u);
    EXPECT_NE(loader.Errors()[0].find("text-key component"), std::string::npos) << loader.Errors()[0];
}

TEST_F(LayoutLoaderTest, SceneFileIncludesPanelsInOrderThroughTheSceneManager)
{
    // A scene file lists its roots and panels; the scene builder registered for it builds them in that
    // order, and the panels wake after the whole tree exists.
    WriteAsset("layout/Demo.json", R"({"scene": "Demo", "roots": [
        {"name": "Canvas", "rect": "stretch", "children": ["Demo/Back.json", "Demo/Tip.json"]}]})");
    WriteAsset(
        "layout/Demo/Back.json",
        R"({"name": "Back", "rect": "stretch", "components": [{"type": "Image", "sprite": "Image/ui/bg"}]})");
    // "/Canvas/Tip/Text" is followed from the top of the scene, while "../Back/Close" goes up from
    // Tip to Canvas and down into its sibling Back.
    WriteAsset("layout/Demo/Tip.json", R"({"name": "Tip", "components": [
        {"type": "TipView", "fields": {"m_infoText": "/Canvas/Tip/Text", "m_closeBtn": "../Back/Close"}}],
        "children": [{"name": "Text", "components": [{"type": "Label", "text": "hi"}]}]})");
    // Back has no Close: the relative path "../Back/Close" must fail, proving ".." is honoured.
    EXPECT_EQ(LayoutLoader::SceneNames(), (std::vector<std::string>{"Demo"}));
    // The failure flag is static and belongs to no loader, so it is cleared before each build
    // whose result is read. The second call below clears the failure this first build leaves
    // behind.
    LayoutLoader::ResetBuildFailed();
    LogCapture log;
    LayoutLoader::RegisterSceneBuilders(registry);
    SceneManager::LoadScene("Demo");
    Frames(1);
    EXPECT_TRUE(LayoutLoader::BuildFailed());
    // A scene that cannot be built also asks the application to quit, so the second half of the
    // test starts again from a reset runtime.
    EXPECT_TRUE(Runtime::App().QuitRequested());
    // The line names the included panel file, not Demo.json that includes it, followed by the
    // object path, the component type and the cause.
    EXPECT_TRUE(log.Contains(
        "layout/Demo/Tip.json: Canvas/Tip: TipView: field \"m_closeBtn\" no object \"../Back/Close\""));

    // Fixed: Close now exists beside Back's image.
    Runtime::ResetForTests();
    UseTempAssets();
    WritePngHeader("Image/ui/bg", 720, 1280);
    WriteAsset("layout/Demo.json", R"({"scene": "Demo", "roots": [
        {"name": "Canvas", "rect": "stretch", "children": ["Demo/Back.json", "Demo/Tip.json"]}]})");
    WriteAsset("layout/Demo/Back.json", R"({"name": "Back", "rect": "stretch", "children": [
        {"name": "Close", "components": [{"type": "Button"}]}]})");
    WriteAsset("layout/Demo/Tip.json", R"({"name": "Tip", "components": [
        {"type": "TipView", "fields": {"m_infoText": "/Canvas/Tip/Text", "m_closeBtn": "../Back/Close"}}],
        "children": [{"name": "Text", "components": [{"type": "Label", "text": "hi"}]}]})");
    LayoutLoader::ResetBuildFailed();
    // The scene builders are registered again after the reset, before the scene is requested.
    LayoutLoader::RegisterSceneBuilders(registry);
    SceneManager::LoadScene("Demo");
    Frames(1);
    EXPECT_FALSE(LayoutLoader::BuildFailed());
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->ChildCount(), 2);
    EXPECT_EQ(canvas->Child(0)->Name(), "Back");
    EXPECT_EQ(canvas->Child(1)->Name(), "Tip");
    auto* view = GameObject::Find("Canvas/Tip")->GetComponent<TipView>();
    // This Tip is not hidden, so it wakes as part of the scene load. Finding "hi" shows that its
    // child label was built and bound by then.
    EXPECT_EQ(view->labelAtAwake, "hi");
    EXPECT_EQ(view->m_closeBtn, GameObject::Find("Canvas/Back/Close")->GetComponent<Button>());
}

TEST_F(LayoutLoaderTest, CheckAllCoversPanelsNoSceneIncludes)
{
    // The layout check also loads panel files that are loaded only at run time, and a scene file whose
    // name differs from its "scene" is reported.
    WriteAsset("layout/Demo.json", R"({"scene": "Demo", "roots": [{"name": "Canvas"}]})");
    WriteAsset("layout/Other.json", R"({"scene": "Demo2", "roots": []})");
    // No scene includes this file, and its sprite was never written, so the error can only appear
    // if the check loads panel files by itself.
    WriteAsset("layout/Rows/Row.json",
               R"({"name": "Row", "components": [{"type": "Image", "sprite": "Image/none"}]})");
    std::vector<std::string> errors;
    LogCapture log;
    EXPECT_FALSE(LayoutLoader::CheckAll(registry, &errors));
    // Demo.json is valid and adds nothing, which leaves one error for each broken file. The scene
    // file's error comes before the panel's.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("layout/Other.json"), std::string::npos) << errors[0];
    // The object path starts at Row, without a Canvas in front, unlike the errors of panels loaded
    // under a canvas.
    EXPECT_NE(errors[1].find("layout/Rows/Row.json: Row"), std::string::npos) << errors[1];
}

} // namespace
