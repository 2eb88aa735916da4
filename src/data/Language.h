#pragma once
// Every text the player reads: the language table's row for a key, in the column of the system language,
// with its placeholders filled (TextFormat). The system language is asked on every call, so a change
// shows in every text fetched afterwards.
//
//   Chinese, Chinese Simplified -> CN     Chinese Traditional -> TN     anything else -> EN
//
// A key without a row gives no text (callers show an empty label) and is not logged. A row without the
// chosen column falls back on EN, then CN, then TN: some text beats a blank label. A placeholder beyond
// the parameters given stays as written and is logged once per key.

#include "data/LanguageParam.h"
#include "engine/Application.h"
#include "language_data_generated.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class Language
{
public:
    enum class Column
    {
        CN,
        TN,
        EN,
    };

    // The text, or the empty text when the key has no row.
    static std::string GetContent(std::string_view key)
    {
        return GetContent(key, std::span<const LanguageParam>());
    }
    static std::string GetContent(std::string_view key, std::initializer_list<LanguageParam> param)
    {
        return GetContent(key, std::span<const LanguageParam>(param.begin(), param.size()));
    }
    static std::string GetContent(std::string_view key, std::span<const LanguageParam> param)
    {
        std::string text;
        FillContent(text, key, param);
        return text;
    }
    // Nothing when the key has no row.
    static std::optional<std::string> FindContent(std::string_view key, std::span<const LanguageParam> param)
    {
        std::optional<std::string> text(std::in_place);
        if (!FillContent(*text, key, param))
            text.reset();
        return text;
    }

    static Column ColumnFor(engine::SystemLanguage language);
    // The row's text in a column, with the fallbacks above; null when the row has no text at all.
    static const flatbuffers::String* ColumnText(const dataconfig::LANGUAGE_DATA& row, Column column);

private:
    // The text in place of what `text` held (built where the caller returns it, so never moved); false,
    // with `text` untouched, when the key has no row.
    static bool FillContent(std::string& text, std::string_view key, std::span<const LanguageParam> param);
};
