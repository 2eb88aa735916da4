/*
 * Finds the tooltip text for an object by walking up its parents, and keeps one source per object
 * when attaching.
 */
#include "ui/common/TooltipSource.h"

#include "engine/GameObject.h"

TooltipSource* TooltipSource::Find(engine::GameObject* target)
{
    // A source whose text is currently empty is passed over, so an ancestor's can show.
    for (engine::GameObject* o = target; o; o = o->Parent())
        if (auto* source = o->GetComponent<TooltipSource>(); source && !source->Text().empty())
            return source;
    return nullptr;
}

TooltipSource* TooltipSource::Attach(engine::GameObject& object, TextFunction text)
{
    TooltipSource* source = object.GetComponent<TooltipSource>();
    if (!source)
        source = object.AddComponent<TooltipSource>();
    source->SetText(std::move(text));
    return source;
}
