/*
 * Turns a key into finished text: GameDataManager supplies the row, the system language picks the
 * column, and TextFormat fills the placeholders straight into the caller's string. The column
 * choice and its fallbacks are static functions that work from their arguments alone.
 */
#include "data/Language.h"

#include "data/GameDataManager.h"
#include "data/TextFormat.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

Language::Column Language::ColumnFor(engine::SystemLanguage language)
{
    switch (language)
    {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
        return Column::CN;
    case engine::SystemLanguage::ChineseTraditional:
        return Column::TN;
    default:
        return Column::EN;
    }
}

const flatbuffers::String* Language::ColumnText(const dataconfig::LANGUAGE_DATA& row, Column column)
{
    const flatbuffers::String* chosen = column == Column::CN   ? row.CN()
                                        : column == Column::TN ? row.TN()
                                                               : row.EN();
    // Only a null column falls through: one that is present but empty is non-null and is returned
    // as it is.
    if (chosen)
        return chosen;
    for (const auto* fallback : {row.EN(), row.CN(), row.TN()})
        if (fallback)
            return fallback;
    return nullptr;
}

bool Language::FillContent(std::string& text, std::string_view key, std::span<const LanguageParam> param)
{
    const auto* row = GameDataManager::GetInstance().GetLanguageByKey(key);
    if (!row)
        return false;
    const auto* chosen = ColumnText(*row, ColumnFor(engine::Runtime::App().GetSystemLanguage()));
    if (!chosen)
    {
        // The row exists, so this counts as found: FindContent then gives an empty text rather
        // than nothing.
        text.clear();
        return true;
    }
    std::string problem;
    TextFormat::FormatInto(text, std::string_view(chosen->c_str(), chosen->size()), param, &problem);
    // FirstTextFault is asked last, so a key whose text formats without a problem never reaches
    // it.
    if (!problem.empty() && GameDataManager::GetInstance().FirstTextFault(key))
        engine::Log::Warning("language_data.fpb: text \"{}\": {}", key, problem);
    return true;
}
