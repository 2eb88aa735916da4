#pragma once
// Game component types by the names layouts use for them ("TipInfoView", "I18n"). The game registers
// its types once at start-up; the layout loader creates them by name and fills their fields.
//
//   engine::ComponentRegistry::Global().Register<TipInfoView>("TipInfoView");
//
// T needs a default constructor; its fields come from `void Fields(engine::FieldVisitor&)` when it has
// one (see FieldVisitor). The engine's own widgets (Label, Image, ...) are not registered here: the
// loader knows them and their properties itself.

#include "engine/Component.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine
{

class ComponentRegistry
{
public:
    using Factory = std::function<Component*(GameObject&)>;
    using FieldsFunction = std::function<void(Component&, FieldVisitor&)>;

    struct Entry
    {
        Factory create;        // adds the component to the object and returns it
        FieldsFunction fields; // visits its layout fields
    };

    // The registry the program and the layout loader use by default.
    static ComponentRegistry& Global();

    template <typename T> void Register(const std::string& name)
    {
        Entry entry;
        entry.create = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        entry.fields = [](Component& component, FieldVisitor& visitor)
        {
            if constexpr (requires(T & t, FieldVisitor & v) { t.Fields(v); })
                static_cast<T&>(component).Fields(visitor);
            else
                (void)component, (void)visitor;
        };
        Register(name, std::move(entry));
    }
    // A later registration under the same name replaces the earlier.
    void Register(const std::string& name, Entry entry);

    const Entry* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    void Clear() { m_entries.clear(); }

private:
    std::map<std::string, Entry> m_entries;
};

} // namespace engine
