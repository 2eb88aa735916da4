#pragma once
// Composite formatting of localised texts: "{0}", "{1}" ... are replaced by the parameter of that index,
// optionally with an alignment and a format part ("{0,5}", "{0,-5}", "{1:D2}"); "{{" and "}}" stand for
// single braces. Alignment pads with spaces to that many characters (right-aligned when positive).
//
// A text is never refused: a placeholder whose index has no parameter is kept as written ("{2}") and
// reported through `problem`, and a brace that opens no valid placeholder is shown as it is.

#include "data/LanguageParam.h"

#include <span>
#include <string>
#include <string_view>

class TextFormat
{
public:
    // `problem`, when given, receives a description of the first placeholder left unfilled (empty when
    // every placeholder was filled).
    static std::string Format(std::string_view format, std::span<const LanguageParam> params,
                              std::string* problem = nullptr)
    {
        std::string text;
        FormatInto(text, format, params, problem);
        return text;
    }
    // The same text, in place of what `text` held: a caller that returns it spares the string a move.
    static void FormatInto(std::string& text, std::string_view format, std::span<const LanguageParam> params,
                           std::string* problem = nullptr);
};
