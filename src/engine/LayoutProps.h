#pragma once
// The keys of one layout object (an object, a rect, a component, a step): typed reads that report a
// value of the wrong kind as an error naming the key and the value, then CheckUnknown() reports every
// key nothing read, so a misspelt key never passes unseen.

#include "engine/Color.h"
#include "engine/LayoutErrors.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace engine
{

class LayoutProps
{
public:
    // `what` names the key set in messages ("object", "rect", "Label", ...).
    LayoutProps(LayoutErrors& errors, const nlohmann::json& j, LayoutPlace where, std::string what);

    // Each read marks the key as used, whether it is present or not.
    bool Has(const char* key);
    const nlohmann::json* Raw(const char* key);
    void Bad(const char* key, const std::string& expected);
    std::optional<double> Number(const char* key);
    std::optional<int> Int(const char* key);
    std::optional<bool> Bool(const char* key);
    std::optional<std::string> String(const char* key);
    std::optional<Vec2> Pair(const char* key);
    std::optional<Color> ColorValue(const char* key);
    // One of `names` (matched exactly); the index.
    std::optional<int> Choice(const char* key, std::initializer_list<const char*> names);
    SpritePtr Sprite(const char* key);
    void CheckUnknown();

    // A sprite by path, or an error naming the missing PNG.
    static SpritePtr LoadSprite(LayoutErrors& errors, const std::string& path, const LayoutPlace& where,
                                const std::string& what);
    // A value shortened for a message.
    static std::string Describe(const nlohmann::json& j);

private:
    // The value under key when `is` holds for it; otherwise reported as not `expected`.
    template <typename T>
    std::optional<T> Typed(const char* key, bool (nlohmann::json::*is)() const noexcept,
                           const char* expected);

    LayoutErrors& m_errors;
    const nlohmann::json& m_json;
    LayoutPlace m_where;
    std::string m_what;
    std::set<std::string> m_used;
};

} // namespace engine
