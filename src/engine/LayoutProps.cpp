/*
 * Reads the keys of one JSON object with type checks. Each read goes through Raw() or Has(), which
 * note the key as used, and CheckUnknown() then reports the keys nothing asked for. An absent key
 * and a wrong value both come back empty from the typed reads, but only the wrong value adds an
 * error.
 */
#include "engine/LayoutProps.h"

#include "engine/SpriteCache.h"

namespace engine
{

LayoutProps::LayoutProps(LayoutErrors& errors, const nlohmann::json& j, LayoutPlace where, std::string what)
    : m_errors(errors), m_json(j), m_where(std::move(where)), m_what(std::move(what))
{
}

bool LayoutProps::Has(const char* key)
{
    m_used.insert(key);
    return m_json.contains(key);
}

const nlohmann::json* LayoutProps::Raw(const char* key)
{
    m_used.insert(key);
    auto it = m_json.find(key);
    return it == m_json.end() ? nullptr : &*it;
}

void LayoutProps::Bad(const char* key, const std::string& expected)
{
    // The key must exist: operator[] on a const JSON object cannot insert a missing one, and
    // reading it is undefined.
    m_errors.Add(m_where, m_what + " \"" + key + "\" must be " + expected + ", not " + Describe(m_json[key]));
}

template <typename T>
std::optional<T> LayoutProps::Typed(const char* key, bool (nlohmann::json::*is)() const noexcept,
                                    const char* expected)
{
    const nlohmann::json* v = Raw(key);
    if (!v)
        return std::nullopt;
    if (!(v->*is)())
    {
        Bad(key, expected);
        return std::nullopt;
    }
    return v->get<T>();
}

std::optional<double> LayoutProps::Number(const char* key)
{
    return Typed<double>(key, &nlohmann::json::is_number, "a number");
}

std::optional<int> LayoutProps::Int(const char* key)
{
    return Typed<int>(key, &nlohmann::json::is_number_integer, "a whole number");
}

std::optional<bool> LayoutProps::Bool(const char* key)
{
    return Typed<bool>(key, &nlohmann::json::is_boolean, "true or false");
}

std::optional<std::string> LayoutProps::String(const char* key)
{
    return Typed<std::string>(key, &nlohmann::json::is_string, "a string");
}

std::optional<Vec2> LayoutProps::Pair(const char* key)
{
    const nlohmann::json* v = Raw(key);
    if (!v)
        return std::nullopt;
    // The size is checked before the elements, since indexing a const array past its end is
    // undefined.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    {
        Bad(key, "a pair of numbers [x, y]");
        return std::nullopt;
    }
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Color> LayoutProps::ColorValue(const char* key)
{
    auto text = String(key);
    if (!text)
        return std::nullopt;
    // A value that is no string was already reported by String(); only text that does not parse is
    // reported here.
    auto c = Color::Parse(*text);
    if (!c)
        Bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

std::optional<int> LayoutProps::Choice(const char* key, std::initializer_list<const char*> names)
{
    auto text = String(key);
    if (!text)
        return std::nullopt;
    // The index follows the caller's order: with the names "left", "center", "right", the text
    // "center" gives 1. The quoted list grows along the way and is complete only when nothing
    // matched, which is when the message uses it.
    int i = 0;
    std::string list;
    for (const char* n : names)
    {
        if (*text == n)
            return i;
        list += (list.empty() ? "" : ", ") + std::string("\"") + n + "\"";
        ++i;
    }
    Bad(key, "one of " + list);
    return std::nullopt;
}

SpritePtr LayoutProps::Sprite(const char* key)
{
    auto path = String(key);
    if (!path)
        return nullptr;
    return LoadSprite(m_errors, *path, m_where, m_what);
}

void LayoutProps::CheckUnknown()
{
    // Call this after the last read; a key read later would already have been reported as unknown.
    for (const auto& [key, value] : m_json.items())
        if (!m_used.contains(key))
            m_errors.Add(m_where, m_what + ": unknown key \"" + key + "\"");
}

SpritePtr LayoutProps::LoadSprite(LayoutErrors& errors, const std::string& path, const LayoutPlace& where,
                                  const std::string& what)
{
    SpritePtr sprite = SpriteCache::Load(path);
    if (!sprite)
        errors.Add(where, what + ": no sprite \"" + path + "\" (no " + path + ".png in the asset folders)");
    return sprite;
}

std::string LayoutProps::Describe(const nlohmann::json& j)
{
    std::string text = j.dump();
    // Text of 60 bytes stays whole; 61 or more is cut to 57 plus three dots, 60 again.
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

} // namespace engine
