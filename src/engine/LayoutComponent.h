#pragma once
// Base for game components placed in layouts: it gives Clone (through T's copy constructor) and, after
// Instantiate, runs T's Fields again so every object or widget reference that pointed into the
// template points into the copy instead. T declares `void Fields(engine::FieldVisitor&)`.
//
//   class TipInfoView : public engine::LayoutComponent<TipInfoView>
//   {
//   public:
//       void Fields(engine::FieldVisitor& f) { f("m_infoText", m_infoText); f("m_showTime", m_showTime); }
//       ...
//   };

#include "engine/FieldVisitor.h"

#include <functional>

namespace engine
{

// Maps each reference through Instantiate's template-to-copy map; leaves scalars alone.
class RemapFieldVisitor : public FieldVisitor
{
public:
    explicit RemapFieldVisitor(const std::function<GameObject*(GameObject*)>& map) : m_map(map) {}

    bool ObjectField(std::string_view, GameObject*& ref, FieldNeed) override
    {
        if (ref)
            ref = m_map(ref);
        return true;
    }
    bool ObjectListField(std::string_view, std::vector<GameObject*>& refs, FieldNeed) override
    {
        for (auto& ref : refs)
            if (ref)
                ref = m_map(ref);
        return true;
    }
    bool NumberField(std::string_view, double&, bool) override { return false; }
    bool BoolField(std::string_view, bool&) override { return false; }
    bool StringField(std::string_view, std::string&) override { return false; }
    void MissingComponent(std::string_view, const GameObject&, const std::string&) override {}

private:
    const std::function<GameObject*(GameObject*)>& m_map;
};

template <typename T> class LayoutComponent : public CloneableComponent<T>
{
public:
    void RemapReferences(const std::function<GameObject*(GameObject*)>& map) override
    {
        RemapFieldVisitor visitor(map);
        static_cast<T*>(this)->Fields(visitor);
    }
};

} // namespace engine
