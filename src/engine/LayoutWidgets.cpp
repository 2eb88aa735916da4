/*
 * Turns the keys of a layout entry into components on a GameObject. Add picks a reader by type
 * name; the reader adds the component first and then applies the keys it finds, so a bad value
 * costs a setting and not the widget. Choices come back as an index into the word list and are
 * cast to an enum, so each word list must keep the order of its enum. A scroll list's content
 * waits in the queue given to the constructor, which has to be run after the tree is built.
 */
#include "engine/LayoutWidgets.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ListLayout.h"
#include "engine/LoopAnimation.h"
#include "engine/RaycastTarget.h"
#include "engine/ScrollList.h"
#include "engine/TweenSequence.h"

#include <algorithm>

namespace engine
{

// The name must match exactly, case included. True means only that the type was known and its
// component added: a bad setting goes to the errors and still gives true.
bool LayoutWidgets::Add(const std::string& type, LayoutProps& p, GameObject& object, const LayoutPlace& where)
{
    if (type == "Label")
        ReadLabel(p, object);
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
    else
        return false;
    return true;
}

void LayoutWidgets::ReadLabel(LayoutProps& p, GameObject& object)
{
    auto* label = object.AddComponent<Label>();
    if (auto v = p.String("text"))
        label->SetText(*v);
    if (auto v = p.Int("fontSize"))
        label->SetFontSize(*v);
    if (auto v = p.Int("minFontSize"))
        label->SetMinFontSize(*v);
    if (auto v = p.ColorValue("color"))
        label->SetColor(*v);
    // SetAlignment takes both directions at once, so a missing one is filled with the label's
    // current value. With "align": "right" alone, index 2 becomes the horizontal value and the
    // vertical one stays as it was.
    auto h = p.Choice("align", {"left", "center", "right"});
    auto v = p.Choice("valign", {"top", "middle", "bottom"});
    label->SetAlignment(h ? static_cast<HorizontalAlign>(*h) : label->HAlign(),
                        v ? static_cast<VerticalAlign>(*v) : label->VAlign());
    if (auto w = p.Bool("wrap"))
        label->SetWrap(*w);
    if (auto r = p.Bool("raycast"))
        label->SetRaycastTarget(*r);
}

void LayoutWidgets::ReadImage(LayoutProps& p, GameObject& object)
{
    auto* image = object.AddComponent<Image>();
    // Without the key the sprite is not touched at all.
    if (p.Has("sprite"))
        image->SetSprite(p.Sprite("sprite"));
    if (auto v = p.ColorValue("color"))
        image->SetColor(*v);
    if (auto v = p.Number("fill"))
        image->SetFillAmount(static_cast<float>(*v));
    if (auto v = p.Choice("fillMethod", {"none", "horizontal"}))
        image->SetFillMethod(static_cast<FillMethod>(*v));
    if (const nlohmann::json* s = p.Raw("slice"))
    {
        // All four entries are checked before any is converted, so a bad list changes nothing: [8,
        // 8, 4.5, 8] is refused because 4.5 is no integer, and [8, 8, -1, 8] because of the sign.
        // An absent key gives a null pointer and no message.
        if (s->is_array() && s->size() == 4 &&
            std::all_of(s->begin(), s->end(),
                        [](const nlohmann::json& n) { return n.is_number_integer() && n >= 0; }))
            image->SetSlice({(*s)[0].get<int>(), (*s)[1].get<int>(), (*s)[2].get<int>(), (*s)[3].get<int>()});
        else
            p.Bad("slice", "four whole numbers [left, top, right, bottom]");
    }
    if (auto v = p.Bool("raycast"))
        image->SetRaycastTarget(*v);
}

void LayoutWidgets::ReadInputField(LayoutProps& p, GameObject& object)
{
    auto* field = object.AddComponent<InputField>();
    // The limit goes in before the text, so the field already has it when the text arrives.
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

// The queued function keeps its own copies of the place and the path, but only a pointer to the
// list and references to the object and this LayoutWidgets. All three must still exist when the
// queue is run.
void LayoutWidgets::ReadScrollList(LayoutProps& p, GameObject& object, const LayoutPlace& where)
{
    auto* list = object.AddComponent<ScrollList>();
    // The children are built after the components: find the content once the tree exists.
    if (auto content = p.String("content"))
        m_deferred.push_back(
            [this, list, &object, where, path = *content]
            {
                if (GameObject* c = object.FindChild(path))
                    list->SetContent(c);
                else
                    m_errors.Add(where, "ScrollList: no content object \"" + path + "\" below " + where.path);
            });
}

// Each setter only stores its value and marks the rows as not placed, so the order of the keys
// does not matter and no row moves here.
void LayoutWidgets::ReadListLayout(LayoutProps& p, GameObject& object)
{
    auto* layout = object.AddComponent<ListLayout>();
    if (auto v = p.Choice("direction", {"vertical", "horizontal"}))
        layout->SetDirection(static_cast<ListDirection>(*v));
    if (auto v = p.Number("spacing"))
        layout->SetSpacing(static_cast<float>(*v));
    if (auto v = p.Number("padding"))
        layout->SetPadding(static_cast<float>(*v));
    if (auto v = p.Bool("fit"))
        layout->SetFitContent(*v);
}

void LayoutWidgets::ReadLoopAnimation(LayoutProps& p, GameObject& object, const LayoutPlace& where)
{
    auto* anim = object.AddComponent<LoopAnimation>();
    auto kind = p.Choice("kind", {"frames", "scale", "move", "alpha"});
    if (!kind)
    {
        // Only a missing kind is reported here; a key that is present but gave no choice adds no
        // second message. Either way the component stays on the object with its defaults.
        if (!p.Has("kind"))
            m_errors.Add(where,
                         "LoopAnimation needs a \"kind\": \"frames\", \"scale\", \"move\" or \"alpha\"");
        return;
    }
    anim->SetKind(static_cast<LoopKind>(*kind));
    if (auto v = p.Bool("playOnAwake"))
        anim->SetPlayOnAwake(*v);
    if (anim->Kind() == LoopKind::Frames)
    {
        std::vector<SpritePtr> frames;
        const nlohmann::json* list = p.Raw("frames");
        if (!list || !list->is_array() || list->empty())
            m_errors.Add(where, "LoopAnimation of frames needs \"frames\": a list of sprite paths");
        else
            for (const nlohmann::json& f : *list)
            {
                // A bad entry is left out and the rest are kept, so the later frames move up: with
                // the second of four refused, three play in turn without a gap.
                if (!f.is_string())
                    m_errors.Add(where, "LoopAnimation: a frame must be a sprite path, not " +
                                            LayoutProps::Describe(f));
                else if (SpritePtr s =
                             LayoutProps::LoadSprite(m_errors, f.get<std::string>(), where, "LoopAnimation"))
                    frames.push_back(s);
            }
        anim->SetFrames(std::move(frames), static_cast<float>(p.Number("fps").value_or(8.0)));
        // The range keys below belong to the other kinds and are not read for frames.
        return;
    }
    float period = static_cast<float>(p.Number("period").value_or(1.0));
    bool pingPong = p.Bool("pingPong").value_or(true);
    Vec2 from{1.0f, 1.0f};
    Vec2 to{1.0f, 1.0f};
    if (anim->Kind() == LoopKind::Alpha)
    {
        // Alpha is a single number carried in x; y is unused and stays 0.
        from = {static_cast<float>(p.Number("from").value_or(1.0)), 0.0f};
        to = {static_cast<float>(p.Number("to").value_or(1.0)), 0.0f};
    }
    else
    {
        // A missing end means "as laid out": offset 0 for a move, factor 1 for a scale. A move
        // with only "to": [0, 10] therefore swings between the laid-out position and 10 units from
        // it in y.
        Vec2 neutral = anim->Kind() == LoopKind::Move ? Vec2{0.0f, 0.0f} : Vec2{1.0f, 1.0f};
        from = p.Pair("from").value_or(neutral);
        to = p.Pair("to").value_or(neutral);
    }
    anim->SetRange(from, to, period, pingPong);
}

void LayoutWidgets::ReadTweenSequence(LayoutProps& p, GameObject& object, const LayoutPlace& where)
{
    auto* seq = object.AddComponent<TweenSequence>();
    const nlohmann::json* steps = p.Raw("steps");
    // No steps is allowed and leaves an empty sequence without a message.
    if (!steps)
        return;
    if (!steps->is_array())
    {
        p.Bad("steps", "a list");
        return;
    }
    for (const nlohmann::json& s : *steps)
    {
        // A step that is no object is skipped, and the ones after it still join the sequence in
        // their order.
        if (!s.is_object())
        {
            m_errors.Add(where, "TweenSequence: a step must be an object, not " + LayoutProps::Describe(s));
            continue;
        }
        LayoutProps sp(m_errors, s, where, "TweenSequence step");
        float duration = static_cast<float>(sp.Number("duration").value_or(0.0));
        auto ease = sp.Choice("ease", {"linear", "outQuad", "inOutQuad"});
        Ease e = ease ? static_cast<Ease>(*ease) : Ease::OutQuad;
        // One step makes one action, and the first match wins: with both "move" and "scale" only
        // the move is added. A wait takes its time from its own value, so "duration" and "ease"
        // have no effect on it.
        if (auto to = sp.Pair("move"))
            seq->Move(*to, duration, e);
        else if (auto scale = sp.Pair("scale"))
            seq->ScaleTo(*scale, duration, e);
        else if (auto wait = sp.Number("wait"))
            seq->Wait(static_cast<float>(*wait));
        else
            m_errors.Add(where, "TweenSequence: a step needs \"move\", \"scale\" or \"wait\"");
        // Each step has its own LayoutProps, which the caller's check of p does not cover, so its
        // keys are checked here, after the reads.
        sp.CheckUnknown();
    }
}

} // namespace engine
