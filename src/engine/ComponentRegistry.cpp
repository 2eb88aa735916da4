#include "engine/ComponentRegistry.h"

#include "engine/StaticResets.h"

namespace engine
{

ComponentRegistry& ComponentRegistry::Global()
{
    static ComponentRegistry registry;
    return registry;
}

namespace
{

// A type a test registered does not stay known to the next test's layouts.
[[maybe_unused]] const bool s_reset =
    StaticResets::Add(StaticResets::Layer::Engine, [] { ComponentRegistry::Global().Clear(); });

} // namespace

void ComponentRegistry::Register(const std::string& name, Entry entry)
{
    m_entries[name] = std::move(entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) const
{
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries)
        names.push_back(name);
    return names;
}

} // namespace engine
