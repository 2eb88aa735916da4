/*
 * Turns a source location, a field name and a message into one line of text and stores it as an
 * error or a warning.
 */
#include "Diagnostics.h"

std::string SourceLocation::ToString() const
{
    std::string text = file;
    if (line > 0)
    {
        text += ":" + std::to_string(line);
    }
    if (!detail.empty())
    {
        text += " (" + detail + ")";
    }
    return text;
}

void Diagnostics::Error(const SourceLocation& where, const std::string& field, const std::string& message)
{
    m_errors.push_back(Format(where, field, message));
}

void Diagnostics::Warning(const SourceLocation& where, const std::string& field, const std::string& message)
{
    m_warnings.push_back(Format(where, field, message));
}

std::string Diagnostics::Format(const SourceLocation& where, const std::string& field,
                                const std::string& message)
{
    std::string text = where.ToString();
    // An empty field is dropped along with its colon.
    if (!field.empty())
    {
        text += ": " + field;
    }
    return text + ": " + message;
}
