/*
 * Expands placeholders in a single left-to-right pass. Each turn of the loop copies a plain run, a
 * doubled brace, a lone brace or a placeholder, and moves the read position past it. Parameter
 * text goes straight to the output and is not scanned again, so braces inside a parameter stay as
 * they are.
 */
#include "data/TextFormat.h"

#include <cstdlib>

namespace
{
// Widest alignment honoured; anything wider is treated as a malformed placeholder.
constexpr long MAX_ALIGNMENT = 1000;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one character when padding.
std::size_t CountCharacters(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view s, std::size_t& i)
{
    while (i < s.size() && s[i] == ' ')
        ++i;
}

struct Placeholder
{
    std::size_t index = 0;
    long alignment = 0;
    std::string_view format;
    std::size_t end = 0; // one past the closing brace
};

// Parses the placeholder whose "{" is at `open`; false when it is not one.
bool ParsePlaceholder(std::string_view s, std::size_t open, Placeholder& out)
{
    // A digit must follow the brace directly: "{ 0}" is no placeholder, while "{0 , -5 }" is.
    std::size_t i = open + 1;
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    std::size_t index = 0;
    while (i < s.size() && IsDigit(s[i]))
    {
        index = index * 10 + static_cast<std::size_t>(s[i] - '0');
        // Checked after every digit, so a long run of digits is rejected before the index can
        // overflow.
        if (index > 1000000)
            return false;
        ++i;
    }
    SkipSpaces(s, i);
    long alignment = 0;
    if (i < s.size() && s[i] == ',')
    {
        ++i;
        SkipSpaces(s, i);
        const bool negative = i < s.size() && s[i] == '-';
        if (negative)
            ++i;
        if (i >= s.size() || !IsDigit(s[i]))
            return false;
        while (i < s.size() && IsDigit(s[i]))
        {
            alignment = alignment * 10 + (s[i] - '0');
            if (alignment > MAX_ALIGNMENT)
                return false;
            ++i;
        }
        if (negative)
            alignment = -alignment;
        SkipSpaces(s, i);
    }
    std::string_view format;
    if (i < s.size() && s[i] == ':')
    {
        const std::size_t start = ++i;
        // Stopping at "{" as well makes "{0:D{1}" fail at its first brace, and "{1}" is still
        // found later.
        while (i < s.size() && s[i] != '}' && s[i] != '{')
            ++i;
        format = s.substr(start, i - start);
    }
    if (i >= s.size() || s[i] != '}')
        return false;
    // out is written only on success.
    out.index = index;
    out.alignment = alignment;
    out.format = format;
    out.end = i + 1;
    return true;
}
} // namespace

std::string TextFormat::Format(std::string_view format, std::span<const LanguageParam> params,
                               std::string* problem)
{
    if (problem)
        problem->clear();
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size())
    {
        // Plain text up to the next brace goes over in one piece.
        std::size_t brace = i;
        while (brace < format.size() && format[brace] != '{' && format[brace] != '}')
            ++brace;
        if (brace > i)
        {
            out.append(format.substr(i, brace - i));
            i = brace;
            continue;
        }
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields "{0}" and not the
        // parameter.
        if (i + 1 < format.size() && format[i + 1] == c)
        {
            out += c;
            i += 2;
            continue;
        }
        Placeholder p;
        if (c == '}' || !ParsePlaceholder(format, i, p))
        {
            // Only the brace is consumed; the text behind it is scanned afresh.
            out += c;
            ++i;
            continue;
        }
        if (p.index >= params.size())
        {
            // The cleared string doubles as the "nothing reported yet" flag, so later unfilled
            // placeholders do not overwrite the first.
            if (problem && problem->empty())
                *problem = "placeholder {" + std::to_string(p.index) + "} has no parameter (" +
                           std::to_string(params.size()) + " given)";
            out.append(format.substr(i, p.end - i));
            i = p.end;
            continue;
        }
        const std::string text = params[p.index].ToText(p.format);
        const auto width = static_cast<std::size_t>(std::labs(p.alignment));
        // "42" in "{0,5}" gets three spaces in front, in "{0,-5}" three behind. Text longer than
        // the width is not cut.
        const std::size_t length = width > 0 ? CountCharacters(text) : 0;
        if (p.alignment > 0 && length < width)
            out.append(width - length, ' ');
        out += text;
        if (p.alignment < 0 && length < width)
            out.append(width - length, ' ');
        i = p.end;
    }
    return out;
}
