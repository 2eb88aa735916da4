#pragma once
// Game component types by the names layouts use for them ("ScoreView"). The game registers its types
// once at start-up; the layout loader creates them by name and fills their fields.
//
//   engine::ComponentRegistry::Global().Register<ScoreView>("ScoreView");
//
// One of them may be the text-key component: the one a label's "i18n" key adds to the label's object,
// with the key in one of its string fields (the engine knows no language, the game does).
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

    // Registers T under `name` as the text-key component, the key going into its string field
    // `keyField`. Without one a label with an "i18n" key fails to load.
    template <typename T> void RegisterTextKey(const std::string& name, const std::string& keyField)
    {
        Register<T>(name);
        m_textKeyType = name;
        m_textKeyField = keyField;
    }
    // Empty when none is registered.
    const std::string& TextKeyType() const { return m_textKeyType; }
    const std::string& TextKeyField() const { return m_textKeyField; }

    const Entry* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    void Clear()
    {
        m_entries.clear();
        m_textKeyType.clear();
        m_textKeyField.clear();
    }

private:
    std::map<std::string, Entry> m_entries;
    std::string m_textKeyType;
    std::string m_textKeyField;
};

} // namespace engine
