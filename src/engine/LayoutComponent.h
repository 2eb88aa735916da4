#pragma once
// Base for game components placed in layouts: it gives Clone (through T's copy constructor) and
// hands T's Fields to the engine, which after Instantiate runs them again so every object or widget
// reference that pointed into the template points into the copy instead, and reports by name any
// required reference the copy holds empty. T declares `void Fields(engine::FieldVisitor&)` and keeps
// its run-time state in FreshOnCopy members, so its copy constructor stays the defaulted one.
//
//   class TipInfoView : public engine::LayoutComponent<TipInfoView>
//   {
//   public:
//       void Fields(engine::FieldVisitor& f) { f("m_infoText", m_infoText); f("m_showTime", m_showTime); }
//       ...
//   };

#include "engine/FieldVisitor.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// Reports every required reference that is empty, and every empty entry of a required list.
class EmptyReferenceVisitor : public FieldVisitor
{
public:
    using Report = std::function<void(const std::string& field)>;
    explicit EmptyReferenceVisitor(Report report) : m_report(std::move(report)) {}

    bool ObjectField(std::string_view name, GameObject*& ref, FieldNeed need) override
    {
        if (!ref && need == FieldNeed::Required)
            m_report(std::string(name));
        return false;
    }
    bool ObjectListField(std::string_view name, std::vector<GameObject*>& refs, FieldNeed need) override
    {
        if (need == FieldNeed::Required)
            for (std::size_t i = 0; i < refs.size(); ++i)
                if (!refs[i])
                    m_report(std::string(name) + "[" + std::to_string(i) + "]");
        return false;
    }
    bool NumberField(std::string_view, double&, bool) override { return false; }
    bool BoolField(std::string_view, bool&) override { return false; }
    bool StringField(std::string_view, std::string&) override { return false; }
    void MissingComponent(std::string_view, const GameObject&, const std::string&) override {}

private:
    Report m_report;
};

template <typename T> class LayoutComponent : public CloneableComponent<T>
{
public:
    void VisitLayoutFields(FieldVisitor& visitor) override { static_cast<T*>(this)->Fields(visitor); }
};

} // namespace engine
