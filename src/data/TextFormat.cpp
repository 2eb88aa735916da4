/*
 * Fills the numbered placeholders of a text, such as {0} or {1,-5:F2}, in one pass from left to
 * right. Each turn of the loop consumes one piece: a run without braces, a doubled brace, a
 * placeholder, or a single brace kept as written. The pieces gather in an Output, and the caller's
 * string is written only at the end.
 */
#include "data/TextFormat.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Widest alignment honoured; anything wider is treated as a malformed placeholder.
constexpr long MAX_ALIGNMENT = 1000;

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character. A
// three-byte Chinese character thus counts as one, and alignment pads by code points rather than
// bytes.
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

// The text being built: on the stack while it fits, so a short text costs no allocation beyond the one
// the finished string may need.
class Output
{
public:
    void Append(std::string_view text)
    {
        // A non-empty m_heap marks that the text has moved there; from then on every piece must
        // follow it, even one the stack could hold, or the order would break. m_size never exceeds
        // the buffer, so the subtraction cannot wrap.
        if (m_heap.empty() && text.size() <= sizeof m_stack - m_size)
        {
            CopySmall(m_stack + m_size, text.data(), text.size());
            m_size += text.size();
            return;
        }
        Spill().append(text);
    }
    void Append(std::size_t count, char c)
    {
        if (m_heap.empty() && count <= sizeof m_stack - m_size)
        {
            std::memset(m_stack + m_size, c, count);
            m_size += count;
            return;
        }
        Spill().append(count, c);
    }
    void MoveTo(std::string& text)
    {
        if (m_heap.empty())
            text.assign(m_stack, m_size);
        else
            text = std::move(m_heap);
    }

private:
    // Pieces are mostly a few bytes: fixed-size copies, overlapping at need, spare them a call to memcpy.
    static void CopySmall(char* to, const char* from, std::size_t size)
    {
        if (size >= 8 && size <= 16)
        {
            // For 11 bytes the first copy writes 0 to 7 and the second 3 to 10; the shared bytes
            // get the same values twice.
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        }
        else if (size >= 4 && size < 8)
        {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        }
        else if (size < 4)
        {
            for (std::size_t i = 0; i < size; ++i)
                to[i] = from[i];
        }
        else
            std::memcpy(to, from, size);
    }

    std::string& Spill()
    {
        // Moves the stack text over once. Callers come here only with a piece too big for the
        // space left, so what they append is at least one byte and m_heap stays non-empty.
        if (m_heap.empty())
        {
            m_heap.reserve(2 * sizeof m_stack);
            m_heap.assign(m_stack, m_size);
        }
        return m_heap;
    }

    char m_stack[256];
    std::size_t m_size = 0;
    std::string m_heap;
};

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
    std::size_t i = open + 1;
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    std::size_t index = 0;
    while (i < s.size() && IsDigit(s[i]))
    {
        index = index * 10 + static_cast<std::size_t>(s[i] - '0');
        // Checked at each digit, so a long run of digits is refused before the number can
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
        // An opening brace also ends the format part and fails the check below. In "{0:F{1}" the
        // first brace therefore stays as text and {1} is still filled.
        while (i < s.size() && s[i] != '}' && s[i] != '{')
            ++i;
        format = s.substr(start, i - start);
    }
    if (i >= s.size() || s[i] != '}')
        return false;
    out.index = index;
    out.alignment = alignment;
    out.format = format;
    out.end = i + 1;
    return true;
}
} // namespace

void TextFormat::FormatInto(std::string& text, std::string_view format, std::span<const LanguageParam> params,
                            std::string* problem)
{
    if (problem)
        problem->clear();
    Output out;
    LanguageParam::Scratch scratch;
    std::string spill;
    std::size_t i = 0;
    while (i < format.size())
    {
        // Plain text up to the next brace goes over in one piece.
        std::size_t brace = i;
        while (brace < format.size() && format[brace] != '{' && format[brace] != '}')
            ++brace;
        if (brace > i)
        {
            out.Append(format.substr(i, brace - i));
            i = brace;
            continue;
        }
        const char c = format[i];
        // Doubled braces are tested before placeholders: "{{0}}" gives "{0}", while "{{{0}}}" with
        // 5 gives "{5}".
        if (i + 1 < format.size() && format[i + 1] == c)
        {
            out.Append(1, c);
            i += 2;
            continue;
        }
        Placeholder p;
        if (c == '}' || !ParsePlaceholder(format, i, p))
        {
            // Only the brace itself is consumed, so what follows is scanned afresh and may hold a
            // valid placeholder.
            out.Append(1, c);
            ++i;
            continue;
        }
        if (p.index >= params.size())
        {
            // The first problem is kept; later ones leave the message alone.
            if (problem && problem->empty())
                *problem = "placeholder {" + std::to_string(p.index) + "} has no parameter (" +
                           std::to_string(params.size()) + " given)";
            out.Append(format.substr(i, p.end - i));
            i = p.end;
            continue;
        }
        // The view may point into scratch or spill, which the next placeholder reuses, so it must
        // be appended within this turn.
        const std::string_view value = params[p.index].TextView(p.format, scratch, spill);
        // A positive alignment pads on the left, a negative one on the right: "12" under {0,5}
        // gets three spaces before it. A longer value is never cut.
        const auto width = static_cast<std::size_t>(std::labs(p.alignment));
        const std::size_t length = width > 0 ? CountCharacters(value) : 0;
        if (p.alignment > 0 && length < width)
            out.Append(width - length, ' ');
        out.Append(value);
        if (p.alignment < 0 && length < width)
            out.Append(width - length, ' ');
        i = p.end;
    }
    out.MoveTo(text);
}
