/*
 * Turns JSON layout files into object trees, for whole scenes or for single panels under a parent.
 * A build has two phases: BuildNode walks the JSON and creates inactive objects with their
 * components, while the work that needs the complete tree is queued in Impl; Finish then resolves
 * scroll contents, binds game component fields and applies the active flags. Errors are logged and
 * collected rather than ending the build, so one run reports many of them, and a build counts as
 * failed when the error list has grown. CheckAll runs the same code on a scratch tree to verify
 * the layout files.
 */
#include "engine/LayoutLoader.h"

// Sections: reading files / properties of a key set / building objects / engine widgets /
// game component fields / scenes and checks.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ListLayout.h"
#include "engine/Log.h"
#include "engine/LoopAnimation.h"
#include "engine/RaycastTarget.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollList.h"
#include "engine/SpriteCache.h"
#include "engine/StaticResets.h"
#include "engine/TweenSequence.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace engine
{

using nlohmann::json;

namespace
{

// Prefixed to each relative layout path before it is read, and shown in error messages.
constexpr const char* LAYOUT_DIR = "layout/";
constexpr int MAX_INCLUDE_DEPTH = 16;
// The component type a label's "i18n" key turns into, with the key in its string field "m_key".
constexpr const char* I18N_TYPE = "I18n";
// Must match the name that the registered component's field function passes to its visitor;
// otherwise the key is reported as an unknown field.
constexpr const char* I18N_FIELD = "m_key";

// Set by the builders from RegisterSceneBuilders, which have no return value to report a broken
// scene with; read through BuildFailed. It stays set until ResetBuildFailed or a static reset.
bool g_buildFailed = false;
[[maybe_unused]] const bool s_reset =
    StaticResets::Add(StaticResets::Layer::Engine, [] { g_buildFailed = false; });

// Include paths stay inside the layout folder: relative, no "..", a ".json" file.
bool IsSafeLayoutPath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        !path.ends_with(".json"))
        return false;
    // Compared part by part, so a name that merely contains dots, such as "a..b.json", passes
    // while "../a.json" is refused.
    for (const auto& part : std::filesystem::path(path))
        if (part == ".." || part == ".")
            return false;
    return true;
}

std::string JoinPath(const std::string& parent, const std::string& name)
{
    // A root has no parent path, so its path is its bare name, without a leading slash.
    return parent.empty() ? name : parent + "/" + name;
}

std::string Describe(const json& j)
{
    std::string text = j.dump();
    // Keeps error lines short: a dump of 61 characters becomes its first 57 plus "...", 60 in all;
    // one of exactly 60 stays whole.
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The loader's state for one or more builds.

struct LayoutLoader::Impl
{
    // Where an error is reported: the layout file, and the slash-separated path of the object
    // inside the tree (empty for the file as a whole).
    struct Where
    {
        std::string file;
        std::string path;
    };

    // A registered component that has been created but whose fields are not bound yet. The fields
    // are a copy of the JSON, because the document of an included panel is gone by the time Finish
    // runs. The component, entry and owner pointers are borrowed and must stay valid until then.
    struct PendingFields
    {
        Component* component;
        const ComponentRegistry::Entry* entry;
        json fields;
        GameObject* owner;
        Where where;
        std::string type;
    };

    explicit Impl(const ComponentRegistry& r) : registry(r) {}

    // Borrowed: the registry must outlive the loader, and queued entries point into it.
    const ComponentRegistry& registry;
    // Grows over the loader's whole life. Each build compares the size before and after, so errors
    // from an earlier build do not fail a later one.
    std::vector<std::string> errors;
    std::vector<GameObject*> roots; // of the build in progress, for "/Root/..." field paths
    std::vector<PendingFields> pending;
    std::vector<std::pair<GameObject*, bool>> activity; // laid-out active flags, in creation order
    // Files being built right now, outermost first. BuildInclude pushes and pops it to detect
    // cycles.
    std::vector<std::string> includeStack;
    std::set<std::string> included;              // every panel file pulled in by includes
    std::vector<std::function<void()>> deferred; // settings that need the finished tree

    void Error(const Where& where, const std::string& message)
    {
        // Gives lines such as "layout/Main.json: Root/Title: ..."; the path part is dropped when
        // it is empty.
        std::string line = where.file + ": " + (where.path.empty() ? "" : where.path + ": ") + message;
        Log::Error(std::string_view(line));
        errors.push_back(std::move(line));
    }

    // --- Reading files

    std::optional<json> ParseText(const std::string& fileLabel, const std::string& text)
    {
        try
        {
            // Exceptions are on so that the parser's own message reaches the error text. Comments
            // in layout files are accepted, which plain JSON does not allow.
            return json::parse(text, nullptr, true, /*ignore_comments=*/true);
        }
        catch (const json::exception& e) // parse_error, and out_of_range for a number beyond a double
        {
            Error({fileLabel, ""}, std::string("not valid JSON: ") + e.what());
            return std::nullopt;
        }
    }

    std::optional<json> ReadFile(const std::string& relative, const Where& from)
    {
        // The prefixed path serves reading and messages, while the path check looks at the
        // relative path the layout gave.
        std::string file = LAYOUT_DIR + relative;
        if (!IsSafeLayoutPath(relative))
        {
            Error(from, "layout file \"" + relative + "\" must be a relative .json path inside layout/");
            return std::nullopt;
        }
        AssetReadResult result = Runtime::Assets().ReadNow(file);
        if (!result.Ok())
        {
            // A file pulled in by an include is reported at the place that names it. A scene file
            // has no such place, so the error is reported against the file itself.
            Error(from.file.empty() ? Where{file, ""} : from,
                  "cannot read layout file " + file + ": " + result.error);
            return std::nullopt;
        }
        return ParseText(file, std::string(result.bytes.begin(), result.bytes.end()));
    }

    // --- Properties of a key set: typed reads that report bad values, then the keys never read.

    class Props
    {
    public:
        // Keeps a reference to the JSON, so a Props must not outlive the document it reads. The
        // text in `what` starts each message, for example "Label" or "rect".
        Props(Impl& impl, const json& j, Where where, std::string what)
            : m_impl(impl), m_json(j), m_where(std::move(where)), m_what(std::move(what))
        {
        }

        bool Has(const char* key)
        {
            // Asking for a key marks it as known even if it is absent or its value turns out to be
            // bad, so a bad value is not reported a second time as an unknown key.
            m_used.insert(key);
            return m_json.contains(key);
        }
        const json* Raw(const char* key)
        {
            m_used.insert(key);
            // The pointer leads into the document and is null when the key is absent, which the
            // typed reads treat as "keep the default" and not as an error.
            auto it = m_json.find(key);
            return it == m_json.end() ? nullptr : &*it;
        }
        void Bad(const char* key, const std::string& expected)
        {
            // Call it only for a key that is present: indexing a const JSON object with a missing
            // key is undefined.
            m_impl.Error(m_where,
                         m_what + " \"" + key + "\" must be " + expected + ", not " + Describe(m_json[key]));
        }
        std::optional<double> Number(const char* key)
        {
            const json* v = Raw(key);
            if (!v)
                return std::nullopt;
            if (!v->is_number())
            {
                Bad(key, "a number");
                return std::nullopt;
            }
            return v->get<double>();
        }
        std::optional<int> Int(const char* key)
        {
            const json* v = Raw(key);
            if (!v)
                return std::nullopt;
            // Judged by how the number is written: 28 passes, while 28.0 is parsed as a
            // floating-point number and is refused.
            if (!v->is_number_integer())
            {
                Bad(key, "a whole number");
                return std::nullopt;
            }
            return v->get<int>();
        }
        std::optional<bool> Bool(const char* key)
        {
            const json* v = Raw(key);
            if (!v)
                return std::nullopt;
            if (!v->is_boolean())
            {
                Bad(key, "true or false");
                return std::nullopt;
            }
            return v->get<bool>();
        }
        std::optional<std::string> String(const char* key)
        {
            const json* v = Raw(key);
            if (!v)
                return std::nullopt;
            if (!v->is_string())
            {
                Bad(key, "a string");
                return std::nullopt;
            }
            return v->get<std::string>();
        }
        std::optional<Vec2> Pair(const char* key)
        {
            const json* v = Raw(key);
            if (!v)
                return std::nullopt;
            // The size is tested before the elements are indexed, so a shorter list is reported
            // instead of read past its end.
            if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            {
                Bad(key, "a pair of numbers [x, y]");
                return std::nullopt;
            }
            return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
        }
        std::optional<Color> ColorValue(const char* key)
        {
            auto text = String(key);
            if (!text)
                return std::nullopt;
            // Two steps can fail here: String reports a value that is not text, and this one
            // reports text that is not a colour. Either way the caller gets nothing and keeps its
            // default.
            auto c = Color::Parse(*text);
            if (!c)
                Bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return c;
        }
        // One of `names` (matched exactly); the index.
        std::optional<int> Choice(const char* key, std::initializer_list<const char*> names)
        {
            auto text = String(key);
            if (!text)
                return std::nullopt;
            // Callers cast the index straight to an enum, so the names must be listed in the
            // enum's order. With {"left", "center", "right"}, "center" gives 1, which is
            // HorizontalAlign::Center.
            int i = 0;
            std::string list;
            for (const char* n : names)
            {
                if (*text == n)
                    return i;
                // Collects the names passed over, so the list is complete exactly when none
                // matched and the message needs it.
                list += (list.empty() ? "" : ", ") + std::string("\"") + n + "\"";
                ++i;
            }
            Bad(key, "one of " + list);
            return std::nullopt;
        }
        SpritePtr Sprite(const char* key)
        {
            auto path = String(key);
            if (!path)
                return nullptr;
            return m_impl.LoadSprite(*path, m_where, m_what);
        }
        void CheckUnknown()
        {
            // Must come after all reads, since a key counts as known only once it has been asked
            // for. This is what catches misspelt keys such as "colour".
            for (const auto& [key, value] : m_json.items())
                if (!m_used.contains(key))
                    m_impl.Error(m_where, m_what + ": unknown key \"" + key + "\"");
        }

    private:
        Impl& m_impl;
        const json& m_json;
        Where m_where;
        std::string m_what;
        std::set<std::string> m_used;
    };

    SpritePtr LoadSprite(const std::string& path, const Where& where, const std::string& what)
    {
        // A missing sprite is an error but not a stop: the caller gets null and goes on building.
        SpritePtr sprite = SpriteCache::Load(path);
        if (!sprite)
            Error(where, what + ": no sprite \"" + path + "\" (no " + path + ".png in the asset folders)");
        return sprite;
    }

    // --- Building objects

    // `makeRoot` creates a root object when `parent` is null.
    using RootMaker = std::function<GameObject*(const std::string&)>;

    GameObject* BuildNode(const json& node, GameObject* parent, const RootMaker& makeRoot, const Where& where)
    {
        // A plain string in a "roots" or "children" list stands for a whole panel file, built in
        // that place as if its object were written there.
        if (node.is_string())
            return BuildInclude(node.get<std::string>(), parent, makeRoot, where);
        if (!node.is_object())
        {
            Error(where, "an object or the name of a panel file was expected, not " + Describe(node));
            return nullptr;
        }
        return BuildObject(node, parent, makeRoot, where);
    }

    GameObject* BuildInclude(const std::string& relative, GameObject* parent, const RootMaker& makeRoot,
                             const Where& where)
    {
        // Refuses a file that is already being built further up, or a 17th nested level. Using the
        // same panel twice side by side is fine, because the first use has been popped by then.
        if (std::find(includeStack.begin(), includeStack.end(), relative) != includeStack.end() ||
            static_cast<int>(includeStack.size()) >= MAX_INCLUDE_DEPTH)
        {
            Error(where, "panel file \"" + relative + "\" includes itself");
            return nullptr;
        }
        auto doc = ReadFile(relative, where);
        if (!doc)
            return nullptr;
        // Recorded once the file has been parsed, so that CheckAll does not build it again on its
        // own.
        included.insert(relative);
        includeStack.push_back(relative);
        // Errors inside the panel name the panel's own file but keep the object path of the place
        // where it is included.
        Where inner{LAYOUT_DIR + relative, where.path};
        GameObject* object = nullptr;
        if (!doc->is_object())
            Error(inner, "a panel file holds one object");
        else
            object = BuildObject(*doc, parent, makeRoot, inner);
        // Reached on both branches above; a name left on the stack would make the next use of the
        // same panel look like a cycle.
        includeStack.pop_back();
        return object;
    }

    GameObject* BuildObject(const json& node, GameObject* parent, const RootMaker& makeRoot,
                            const Where& parentWhere)
    {
        auto nameIt = node.find("name");
        // The slash is refused because it separates names in object paths: an object called "A/B"
        // could not be told from B below A. A bad name is the one fault here that leaves the
        // object unbuilt, together with its children.
        if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty() ||
            nameIt->get<std::string>().find('/') != std::string::npos)
        {
            Error(parentWhere, "an object needs a \"name\" without '/', in " + Describe(node));
            return nullptr;
        }
        auto name = nameIt->get<std::string>();
        Where where{parentWhere.file, JoinPath(parentWhere.path, name)};
        Props props(*this, node, where, "object");
        // Already read above; this call marks the key as known for CheckUnknown.
        props.Raw("name");
        // makeRoot is called only without a parent, which is why panel loads can pass an empty
        // one.
        GameObject* object = parent ? GameObject::Create(name, parent) : makeRoot(name);
        if (!parent)
            roots.push_back(object);
        // Built hidden; the laid-out active flags are applied once every field is bound.
        object->SetActive(false);
        // Recorded before the children are built, so a parent always stands before its descendants
        // in the list. Finish relies on that order.
        activity.emplace_back(object, props.Bool("active").value_or(true));

        // Rect, components and children are handled independently: an error in one is recorded and
        // the others are still built, so a single run shows as many mistakes as possible.
        if (const json* rect = props.Raw("rect"))
            ReadRect(*rect, object->Transform(), where);
        if (const json* components = props.Raw("components"))
        {
            if (!components->is_array())
                Error(where, "\"components\" must be a list");
            else
                for (const json& c : *components)
                    AddComponent(c, *object, where);
        }
        if (const json* children = props.Raw("children"))
        {
            if (!children->is_array())
                Error(where, "\"children\" must be a list");
            else
                for (const json& child : *children)
                    BuildNode(child, object, makeRoot, where);
        }
        props.CheckUnknown();
        return object;
    }

    void ReadRect(const json& j, RectTransform& rect, const Where& where)
    {
        if (j.is_string() && j.get<std::string>() == "stretch")
        {
            // Replaces the whole rectangle, not just the anchors.
            rect = RectTransform::Stretch();
            return;
        }
        if (!j.is_object())
        {
            Error(where, "\"rect\" must be \"stretch\" or an object, not " + Describe(j));
            return;
        }
        Props p(*this, j, where, "rect");
        // Comes first because it resets the whole rectangle; the keys below then adjust the
        // result. Without "stretch", keys that are absent leave the object's own values in place.
        if (auto v = p.Bool("stretch"); v && *v)
            rect = RectTransform::Stretch();
        // Sets both corners to one point. The two keys that follow can override either: "anchor"
        // [0.5, 0] with "anchorMax" [0.5, 1] gives a minimum of (0.5, 0) and a maximum of (0.5,
        // 1).
        if (auto v = p.Pair("anchor"))
            rect.anchorMin = rect.anchorMax = *v;
        if (auto v = p.Pair("anchorMin"))
            rect.anchorMin = *v;
        if (auto v = p.Pair("anchorMax"))
            rect.anchorMax = *v;
        if (auto v = p.Pair("pivot"))
            rect.pivot = *v;
        if (auto v = p.Pair("pos"))
            rect.anchoredPosition = *v;
        if (auto v = p.Pair("size"))
            rect.sizeDelta = *v;
        if (auto v = p.Pair("scale"))
            rect.scale = *v;
        p.CheckUnknown();
    }

    // --- Engine widgets and game components

    void AddComponent(const json& j, GameObject& object, const Where& where)
    {
        // Tests for the key before indexing it, as a const JSON object may not be indexed with a
        // missing key.
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        {
            Error(where, "a component needs a \"type\", in " + Describe(j));
            return;
        }
        std::string type = j["type"].get<std::string>();
        Props p(*this, j, where, type);
        p.Raw("type");
        // Engine widgets are matched before the registry is asked, so a game type registered under
        // one of these names is never reached from a layout.
        if (type == "Label")
            ReadLabel(p, object, where);
        else if (type == "Image")
            ReadImage(p, object);
        else if (type == "Button")
        {
            auto* b = object.AddComponent<Button>();
            if (auto v = p.Bool("interactable"))
                b->SetInteractable(*v);
        }
        else if (type == "InputField")
            ReadInputField(p, object);
        else if (type == "ScrollList")
            ReadScrollList(p, object, where);
        else if (type == "ListLayout")
            ReadListLayout(p, object);
        else if (type == "RaycastTarget")
            object.AddComponent<RaycastTarget>();
        else if (type == "LoopAnimation")
            ReadLoopAnimation(p, object, where);
        else if (type == "TweenSequence")
            ReadTweenSequence(p, object, where);
        else if (const ComponentRegistry::Entry* entry = registry.Find(type))
        {
            // Field names are not checked here, because only the component's own field function
            // knows them; LoadVisitor reports the unknown ones later.
            const json* fields = p.Raw("fields");
            if (fields && !fields->is_object())
            {
                Error(where, type + ": \"fields\" must be an object");
                fields = nullptr;
            }
            // Created at once but bound later: its fields may name objects that come further down
            // in the file, and other components' fields may refer to this one.
            Component* c = entry->create(object);
            pending.push_back({c, entry, fields ? *fields : json::object(), &object, where, type});
        }
        else
        {
            // Returns without CheckUnknown, since the keys of an unknown type cannot be judged and
            // would only add noise.
            Error(where, "unknown component type \"" + type +
                             "\" (not an engine widget, not registered by the game)");
            return;
        }
        p.CheckUnknown();
    }

    void ReadLabel(Props& p, GameObject& object, const Where& where)
    {
        auto* label = object.AddComponent<Label>();
        if (auto v = p.String("text"))
            label->SetText(*v);
        if (auto v = p.Int("fontSize"))
            label->SetFontSize(*v);
        if (auto v = p.ColorValue("color"))
            label->SetColor(*v);
        auto h = p.Choice("align", {"left", "center", "right"});
        auto v = p.Choice("valign", {"top", "middle", "bottom"});
        // The alignment is set as a pair, so a key that is absent or bad takes the label's current
        // value: "align" alone leaves the vertical alignment as it was.
        label->SetAlignment(h ? static_cast<HorizontalAlign>(*h) : label->HAlign(),
                            v ? static_cast<VerticalAlign>(*v) : label->VAlign());
        if (auto w = p.Bool("wrap"))
            label->SetWrap(*w);
        if (auto r = p.Bool("raycast"))
            label->SetRaycastTarget(*r);
        // Shorthand for a second component on the same object. "i18n": "menu.start" acts like a
        // component of type "I18n" with the fields {"m_key": "menu.start"}, bound in Finish like
        // any other.
        if (auto key = p.String("i18n"))
        {
            const ComponentRegistry::Entry* entry = registry.Find(I18N_TYPE);
            if (!entry)
            {
                Error(where, std::string("Label: the \"i18n\" key needs the component type \"") + I18N_TYPE +
                                 "\", which the game has not registered");
                return;
            }
            Component* c = entry->create(object);
            pending.push_back({c, entry, json{{I18N_FIELD, *key}}, &object, where, I18N_TYPE});
        }
    }

    void ReadImage(Props& p, GameObject& object)
    {
        auto* image = object.AddComponent<Image>();
        // Without the key the sprite is left untouched; with a path that cannot be loaded it is
        // set to null, and the missing sprite has already been reported.
        if (p.Has("sprite"))
            image->SetSprite(p.Sprite("sprite"));
        if (auto v = p.ColorValue("color"))
            image->SetColor(*v);
        // Takes effect only together with "fillMethod": "horizontal", since the default method
        // shows the whole image. Values outside 0 to 1 are clamped by the setter.
        if (auto v = p.Number("fill"))
            image->SetFillAmount(static_cast<float>(*v));
        if (auto v = p.Choice("fillMethod", {"none", "horizontal"}))
            image->SetFillMethod(static_cast<FillMethod>(*v));
        if (const json* s = p.Raw("slice"))
        {
            // The order follows SliceBorder: left, top, right, bottom. Negative or fractional
            // borders make the whole value bad, so a border is never set in part.
            if (s->is_array() && s->size() == 4 &&
                std::all_of(s->begin(), s->end(),
                            [](const json& n) { return n.is_number_integer() && n >= 0; }))
                image->SetSlice(
                    {(*s)[0].get<int>(), (*s)[1].get<int>(), (*s)[2].get<int>(), (*s)[3].get<int>()});
            else
                p.Bad("slice", "four whole numbers [left, top, right, bottom]");
        }
        if (auto v = p.Bool("raycast"))
            image->SetRaycastTarget(*v);
    }

    void ReadInputField(Props& p, GameObject& object)
    {
        auto* field = object.AddComponent<InputField>();
        // The limit holds for the text read next: with "maxLength" 3, "abcd" is stored as "abc".
        // The placeholder is not cut.
        if (auto v = p.Int("maxLength"))
            field->SetMaxLength(*v);
        if (auto v = p.String("text"))
            field->SetText(*v);
        if (auto v = p.String("placeholder"))
            field->SetPlaceholder(*v);
        if (auto v = p.Int("fontSize"))
            field->SetFontSize(*v);
        if (auto v = p.ColorValue("color"))
            field->SetTextColor(*v);
        if (auto v = p.ColorValue("placeholderColor"))
            field->SetPlaceholderColor(*v);
        if (auto v = p.Bool("interactable"))
            field->SetInteractable(*v);
    }

    void ReadScrollList(Props& p, GameObject& object, const Where& where)
    {
        auto* list = object.AddComponent<ScrollList>();
        // The children are built after the components: find the content once the tree exists.
        if (auto content = p.String("content"))
            deferred.push_back(
                [this, list, &object, where, path = *content]
                {
                    if (GameObject* c = object.FindChild(path))
                        list->SetContent(c);
                    else
                        Error(where, "ScrollList: no content object \"" + path + "\" below " + where.path);
                });
    }

    void ReadListLayout(Props& p, GameObject& object)
    {
        auto* layout = object.AddComponent<ListLayout>();
        // The cast needs the names in the order of ListDirection; swapping them here would swap
        // the directions without an error.
        if (auto v = p.Choice("direction", {"vertical", "horizontal"}))
            layout->SetDirection(static_cast<ListDirection>(*v));
        if (auto v = p.Number("spacing"))
            layout->SetSpacing(static_cast<float>(*v));
        if (auto v = p.Number("padding"))
            layout->SetPadding(static_cast<float>(*v));
        if (auto v = p.Bool("fit"))
            layout->SetFitContent(*v);
    }

    void ReadLoopAnimation(Props& p, GameObject& object, const Where& where)
    {
        auto* anim = object.AddComponent<LoopAnimation>();
        auto kind = p.Choice("kind", {"frames", "scale", "move", "alpha"});
        if (!kind)
        {
            // Choice has already reported a kind that is present but wrong, so only the absent key
            // needs a message here.
            if (!p.Has("kind"))
                Error(where, "LoopAnimation needs a \"kind\": \"frames\", \"scale\", \"move\" or \"alpha\"");
            return;
        }
        anim->SetKind(static_cast<LoopKind>(*kind));
        if (auto v = p.Bool("playOnAwake"))
            anim->SetPlayOnAwake(*v);
        // Only the keys of the chosen kind are read, so CheckUnknown in the caller reports those
        // of another kind: "fps" on a "scale" animation is an unknown key.
        if (anim->Kind() == LoopKind::Frames)
        {
            std::vector<SpritePtr> frames;
            const json* list = p.Raw("frames");
            if (!list || !list->is_array() || list->empty())
                Error(where, "LoopAnimation of frames needs \"frames\": a list of sprite paths");
            else
                for (const json& f : *list)
                {
                    // Bad or missing frames are reported and left out; the remaining ones keep
                    // their order.
                    if (!f.is_string())
                        Error(where, "LoopAnimation: a frame must be a sprite path, not " + Describe(f));
                    else if (SpritePtr s = LoadSprite(f.get<std::string>(), where, "LoopAnimation"))
                        frames.push_back(s);
                }
            // Without "fps" the animation gets 8 frames a second.
            anim->SetFrames(std::move(frames), static_cast<float>(p.Number("fps").value_or(8.0)));
            return;
        }
        float period = static_cast<float>(p.Number("period").value_or(1.0));
        bool pingPong = p.Bool("pingPong").value_or(true);
        Vec2 from{1.0f, 1.0f};
        Vec2 to{1.0f, 1.0f};
        if (anim->Kind() == LoopKind::Alpha)
        {
            // An alpha range has one number at each end. It travels in x, with y fixed at 0, so
            // that all the ranged kinds can share SetRange.
            from = {static_cast<float>(p.Number("from").value_or(1.0)), 0.0f};
            to = {static_cast<float>(p.Number("to").value_or(1.0)), 0.0f};
        }
        else
        {
            // An end that is not given falls back to the value that changes nothing: no offset for
            // a move, factor 1 for a scale. A pulse can thus be written with "to" [1.1, 1.1]
            // alone.
            Vec2 neutral = anim->Kind() == LoopKind::Move ? Vec2{0.0f, 0.0f} : Vec2{1.0f, 1.0f};
            from = p.Pair("from").value_or(neutral);
            to = p.Pair("to").value_or(neutral);
        }
        anim->SetRange(from, to, period, pingPong);
    }

    void ReadTweenSequence(Props& p, GameObject& object, const Where& where)
    {
        auto* seq = object.AddComponent<TweenSequence>();
        const json* steps = p.Raw("steps");
        // A sequence without "steps" is allowed and stays empty, for code to fill.
        if (!steps)
            return;
        if (!steps->is_array())
        {
            p.Bad("steps", "a list");
            return;
        }
        for (const json& s : *steps)
        {
            if (!s.is_object())
            {
                Error(where, "TweenSequence: a step must be an object, not " + Describe(s));
                continue;
            }
            // Each step has its own Props, so unknown keys are tracked per step and not mixed with
            // those of the component.
            Props sp(*this, s, where, "TweenSequence step");
            float duration = static_cast<float>(sp.Number("duration").value_or(0.0));
            // The names must follow the order of Ease. An ease that is absent or bad gives
            // OutQuad.
            auto ease = sp.Choice("ease", {"linear", "outQuad", "inOutQuad"});
            Ease e = ease ? static_cast<Ease>(*ease) : Ease::OutQuad;
            // One action per step, tried in this order. A step with both "move" and "scale" takes
            // the move, and the scale, never having been asked for, is reported as an unknown key;
            // two steps are needed instead.
            if (auto to = sp.Pair("move"))
                seq->Move(*to, duration, e);
            else if (auto scale = sp.Pair("scale"))
                seq->ScaleTo(*scale, duration, e);
            else if (auto wait = sp.Number("wait"))
                seq->Wait(static_cast<float>(*wait));
            else
                Error(where, "TweenSequence: a step needs \"move\", \"scale\" or \"wait\"");
            sp.CheckUnknown();
        }
    }

    // --- Game component fields

    GameObject* ResolvePath(GameObject& from, const std::string& path)
    {
        // An empty path or "." means the object that holds the component.
        if (path.empty() || path == ".")
            return &from;
        GameObject* at = &from;
        std::string_view rest = path;
        // A leading slash starts from a root of the build in progress instead of the owner. For
        // "/Root/A/B", first is "Root" and the rest to walk is "A/B"; "/Root" alone leaves nothing
        // to walk and gives the root itself.
        if (rest.front() == '/')
        {
            rest.remove_prefix(1);
            std::string_view first = rest.substr(0, rest.find('/'));
            at = nullptr;
            for (GameObject* root : roots)
                if (root && root->Name() == first && !root->IsDestroyed())
                {
                    at = root;
                    break;
                }
            if (!at)
                return nullptr;
            rest.remove_prefix(first.size());
            if (!rest.empty())
                rest.remove_prefix(1);
        }
        // Ends when the path is used up or a step finds nothing; climbing above the top makes `at`
        // null, and so the result. From X, "../Panel/Text/../Icon" goes to X's parent, then finds
        // "Panel/Text" in one call, climbs back to Panel and finds "Icon" there.
        while (!rest.empty() && at)
        {
            std::size_t slash = rest.find('/');
            std::string_view segment = rest.substr(0, slash);
            if (segment == "..")
            {
                at = at->Parent();
                rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                continue;
            }
            if (segment == ".")
            {
                rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                continue;
            }
            // The plain names up to the next ".." go to FindChild together.
            std::size_t up = rest.find("/..");
            std::string_view run = rest.substr(0, up);
            at = at->FindChild(run);
            // Skips just the slash, so the next round starts with the ".." itself.
            rest = up == std::string_view::npos ? std::string_view{} : rest.substr(up + 1);
        }
        return at;
    }

    class LoadVisitor : public FieldVisitor
    {
    public:
        // Refers to the queue entry without copying it, so nothing may be added to `pending` while
        // a visitor is at work.
        LoadVisitor(Impl& impl, const PendingFields& p) : m_impl(impl), m_p(p) {}

        bool ObjectField(std::string_view name, GameObject*& ref, FieldNeed need) override
        {
            const json* v = Take(name);
            if (!v)
            {
                // An absent optional reference is left as the component initialised it, and no
                // error is recorded.
                if (need == FieldNeed::Required)
                    Fail(name, "missing (a path to an object is required)");
                return false;
            }
            // An explicit null clears an optional reference, overriding a default the component
            // may have set. For a required one it falls through to the "must be an object path"
            // error.
            if (v->is_null() && need == FieldNeed::Optional)
            {
                ref = nullptr;
                return true;
            }
            if (!v->is_string())
            {
                Fail(name, "must be an object path, not " + Describe(*v));
                return false;
            }
            GameObject* found = Resolve(name, v->get<std::string>());
            if (!found)
                return false;
            ref = found;
            return true;
        }
        bool ObjectListField(std::string_view name, std::vector<GameObject*>& refs, FieldNeed need) override
        {
            const json* v = Take(name);
            if (!v)
            {
                if (need == FieldNeed::Required)
                    Fail(name, "missing (a list of object paths is required)");
                return false;
            }
            if (!v->is_array())
            {
                Fail(name, "must be a list of object paths, not " + Describe(*v));
                return false;
            }
            // Collected aside and moved over only when every entry resolved; after an error the
            // component's list is unchanged. An empty list is accepted, even for a required field.
            std::vector<GameObject*> found;
            for (const json& item : *v)
            {
                if (!item.is_string())
                {
                    Fail(name, "must hold object paths, not " + Describe(item));
                    return false;
                }
                GameObject* o = Resolve(name, item.get<std::string>());
                if (!o)
                    return false;
                found.push_back(o);
            }
            refs = std::move(found);
            return true;
        }
        bool NumberField(std::string_view name, double& value, bool integer) override
        {
            const json* v = Take(name);
            if (!v)
                return false;
            // For an integer field 3 is accepted and 3.0 is not, as in Props::Int. The value is
            // handed over as a double in both cases.
            if (!v->is_number() || (integer && !v->is_number_integer()))
            {
                Fail(name, std::string("must be ") + (integer ? "a whole number" : "a number") + ", not " +
                               Describe(*v));
                return false;
            }
            value = v->get<double>();
            return true;
        }
        bool BoolField(std::string_view name, bool& value) override
        {
            const json* v = Take(name);
            if (!v)
                return false;
            if (!v->is_boolean())
            {
                Fail(name, "must be true or false, not " + Describe(*v));
                return false;
            }
            value = v->get<bool>();
            return true;
        }
        bool StringField(std::string_view name, std::string& value) override
        {
            const json* v = Take(name);
            if (!v)
                return false;
            if (!v->is_string())
            {
                Fail(name, "must be a string, not " + Describe(*v));
                return false;
            }
            value = v->get<std::string>();
            return true;
        }
        void MissingComponent(std::string_view name, const GameObject& object,
                              const std::string& type) override
        {
            // The path comes from the latest Resolve call, so the message shows what the layout
            // wrote as well as the name of the object it led to.
            Fail(name, "the object \"" + m_lastPath + "\" (" + object.Name() + ") has no " + type);
        }

        void CheckUnused()
        {
            // Call it after the component's field function has run, because a field counts as
            // known only once the visitor was asked for it.
            for (const auto& [key, value] : m_p.fields.items())
                if (!m_taken.contains(key))
                    m_impl.Error(m_p.where, m_p.type + ": unknown field \"" + key + "\"");
        }

    private:
        const json* Take(std::string_view name)
        {
            std::string key(name);
            // Marked even when the layout does not have it, which does no harm: CheckUnused looks
            // only at the keys that are present.
            m_taken.insert(key);
            auto it = m_p.fields.find(key);
            return it == m_p.fields.end() ? nullptr : &*it;
        }
        GameObject* Resolve(std::string_view name, const std::string& path)
        {
            // Remembered for MissingComponent, which receives the object but not the path.
            m_lastPath = path;
            GameObject* o = m_impl.ResolvePath(*m_p.owner, path);
            if (!o)
                Fail(name, "no object \"" + path + "\" from " + m_p.where.path);
            return o;
        }
        void Fail(std::string_view name, const std::string& what)
        {
            m_impl.Error(m_p.where, m_p.type + ": field \"" + std::string(name) + "\" " + what);
        }

        Impl& m_impl;
        const PendingFields& m_p;
        std::set<std::string> m_taken;
        std::string m_lastPath;
    };

    // Binds every pending field, then applies the laid-out active flags, deepest objects first so the
    // life cycle runs once, from the top.
    void Finish()
    {
        // These steps search the finished tree, and they may add errors, so callers compare the
        // error count only after Finish.
        for (auto& step : deferred)
            step();
        deferred.clear();
        for (const PendingFields& p : pending)
        {
            LoadVisitor visitor(*this, p);
            // The component's field function calls the visitor once per field it declares, and the
            // visitor writes the values straight into the component.
            p.entry->fields(*p.component, visitor);
            visitor.CheckUnused();
        }
        pending.clear();
        // For Root, Panel, Text the flags go to Text, Panel and then Root. Text and Panel are
        // still below an inactive Root when they are set, so nothing starts until the whole tree
        // is ready and its fields are bound.
        for (auto it = activity.rbegin(); it != activity.rend(); ++it)
            it->first->SetActive(it->second);
        activity.clear();
        // Cleared after binding, which still needs the roots for "/Root/..." paths. The next build
        // must not find the roots of this one.
        roots.clear();
    }

    // --- Scenes

    bool BuildSceneJson(const json& doc, const std::string& file, const std::string& sceneName,
                        const RootMaker& makeRoot)
    {
        std::size_t before = errors.size();
        Where where{file, ""};
        if (!doc.is_object())
        {
            // Returning without Finish is fine here, as nothing has been queued yet.
            Error(where, "a scene file holds one object with \"scene\" and \"roots\"");
            return false;
        }
        Props p(*this, doc, where, "scene");
        auto name = p.String("scene");
        if (!name)
            Error(where, "a scene file needs \"scene\": its name");
        else if (!sceneName.empty() && *name != sceneName)
            Error(where, "the file is for scene \"" + *name + "\", not \"" + sceneName + "\"");
        const json* rootList = p.Raw("roots");
        if (!rootList || !rootList->is_array())
            Error(where, "a scene file needs \"roots\": a list of objects or panel files");
        else
            for (const json& node : *rootList)
                BuildNode(node, nullptr, makeRoot, where);
        p.CheckUnknown();
        // Runs even after errors, so the queues are empty for the next build and the objects that
        // were built get their active flags.
        Finish();
        return errors.size() == before;
    }
};

// ------------------------------------------------------------------------------------------------

LayoutLoader::LayoutLoader(const ComponentRegistry& registry) : m_impl(std::make_unique<Impl>(registry)) {}
// Defined here because destroying the Impl needs its complete type, which only this source file
// has.
LayoutLoader::~LayoutLoader() = default;

std::string LayoutLoader::SceneFile(const std::string& sceneName)
{
    return LAYOUT_DIR + sceneName + ".json";
}

bool LayoutLoader::BuildScene(const std::string& sceneName, Scene& scene)
{
    std::size_t before = m_impl->errors.size();
    // The empty place makes ReadFile report a missing file against the scene file itself.
    auto doc = m_impl->ReadFile(sceneName + ".json", {});
    if (!doc)
        return false;
    bool ok = m_impl->BuildSceneJson(*doc, SceneFile(sceneName), sceneName,
                                     [&scene](const std::string& name) { return scene.CreateObject(name); });
    return ok && m_impl->errors.size() == before;
}

bool LayoutLoader::BuildSceneFromText(const std::string& fileLabel, const std::string& text, Scene& scene)
{
    auto doc = m_impl->ParseText(fileLabel, text);
    if (!doc)
        return false;
    return m_impl->BuildSceneJson(*doc, fileLabel, "",
                                  [&scene](const std::string& name) { return scene.CreateObject(name); });
}

GameObject* LayoutLoader::LoadPanel(const std::string& file, GameObject& parent)
{
    std::size_t before = m_impl->errors.size();
    // The parent is the only root, so a "/..." path in the panel must begin with the parent's
    // name; paths relative to the owner do not depend on it.
    m_impl->roots = {&parent};
    // The parent's name starts the object path in messages, giving for example
    // "Canvas/Popup/Title". No root maker is needed, as the panel's object is created under the
    // parent.
    GameObject* object = m_impl->BuildInclude(file, &parent, nullptr, {LAYOUT_DIR + file, parent.Name()});
    m_impl->Finish();
    // Null means that at least one error was added, even if an object was built; Errors tells
    // which.
    return m_impl->errors.size() == before ? object : nullptr;
}

GameObject* LayoutLoader::LoadPanelFromText(const std::string& fileLabel, const std::string& text,
                                            GameObject& parent)
{
    std::size_t before = m_impl->errors.size();
    auto doc = m_impl->ParseText(fileLabel, text);
    if (!doc)
        return nullptr;
    m_impl->roots = {&parent};
    GameObject* object = nullptr;
    if (!doc->is_object())
        m_impl->Error({fileLabel, ""}, "a panel file holds one object");
    else
        object = m_impl->BuildObject(*doc, &parent, nullptr, {fileLabel, parent.Name()});
    m_impl->Finish();
    return m_impl->errors.size() == before ? object : nullptr;
}

const std::vector<std::string>& LayoutLoader::Errors() const
{
    return m_impl->errors;
}

std::vector<std::string> LayoutLoader::LayoutFiles()
{
    // A set, so a path found under several asset folders is listed once, and the result comes out
    // sorted.
    std::set<std::string> files;
    const auto* disk = dynamic_cast<const DiskAssetSource*>(&Runtime::Assets().Source());
    // Only a source on disk can be listed; with any other kind the result is empty, and so is
    // SceneNames.
    if (!disk)
        return {};
    for (const auto& root : disk->Roots())
    {
        std::error_code ec;
        std::filesystem::path dir = root / "layout";
        // An asset folder without a "layout" folder is skipped. The error code overload keeps a
        // missing directory from throwing.
        if (!std::filesystem::is_directory(dir, ec))
            continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.insert(std::filesystem::relative(it->path(), dir).generic_string());
    }
    return {files.begin(), files.end()};
}

std::vector<std::string> LayoutLoader::SceneNames()
{
    std::vector<std::string> names;
    // A file directly in the layout folder is a scene, one in a subfolder is a panel. The last 5
    // characters are ".json": "Main.json" gives "Main", while "panels/Tip.json" is left out.
    for (const std::string& file : LayoutFiles())
        if (file.find('/') == std::string::npos)
            names.push_back(file.substr(0, file.size() - 5));
    return names;
}

void LayoutLoader::RegisterSceneBuilders(const ComponentRegistry& registry)
{
    for (const std::string& name : SceneNames())
        SceneManager::RegisterSceneBuilder(
            name,
            [name, &registry](Scene& scene)
            {
                // A fresh loader for each build, so the error count logged below belongs to this
                // scene alone.
                LayoutLoader loader(registry);
                if (!loader.BuildScene(name, scene))
                {
                    Log::Error("scene \"{}\" has a broken layout ({} errors); quitting", name,
                               loader.Errors().size());
                    // The flag outlives the loader, so whoever runs the application can still tell
                    // a broken layout from an ordinary quit.
                    g_buildFailed = true;
                    Runtime::App().RequestQuit();
                }
            });
}

bool LayoutLoader::BuildFailed()
{
    return g_buildFailed;
}

void LayoutLoader::ResetBuildFailed()
{
    g_buildFailed = false;
}

bool LayoutLoader::CheckAll(const ComponentRegistry& registry, std::vector<std::string>* errors)
{
    LayoutLoader loader(registry);
    // The scratch tree sits in no scene, so nothing in it ever wakes up.
    auto scratch = std::make_unique<GameObject>("LayoutCheck");
    // Puts each scene's roots below the scratch object, which owns no scene. They still count as
    // roots for "/..." paths, because BuildObject lists whatever makeRoot returns when there is no
    // parent.
    auto makeRoot = [&scratch](const std::string& name) { return GameObject::Create(name, scratch.get()); };
    std::vector<std::string> files = LayoutFiles();
    // Finding no files is an error; otherwise a wrong asset folder would pass the check.
    if (files.empty())
        loader.m_impl->Error({LAYOUT_DIR, ""}, "no layout files found in the asset folders");
    // Scenes come first, so that the panels they include are built in their real place and are
    // recorded in `included`.
    for (const std::string& scene : SceneNames())
        if (auto doc = loader.m_impl->ReadFile(scene + ".json", {}))
            loader.m_impl->BuildSceneJson(*doc, SceneFile(scene), scene, makeRoot);
    for (const std::string& file : files)
        if (file.find('/') != std::string::npos && !loader.m_impl->included.contains(file))
        {
            // Set again for each panel, as Finish clears the roots.
            loader.m_impl->roots = {scratch.get()};
            loader.m_impl->BuildInclude(file, scratch.get(), makeRoot, {LAYOUT_DIR + file, ""});
            loader.m_impl->Finish();
        }
    // The caller's list is replaced, not added to; null is allowed when only the verdict matters.
    if (errors)
        *errors = loader.Errors();
    return loader.Errors().empty();
}

} // namespace engine
