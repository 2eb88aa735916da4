/*
 * Joins place and message into one line, which must be logged before it is moved into the stored
 * list.
 */
#include "engine/LayoutErrors.h"

#include "engine/Log.h"

#include <string_view>

namespace engine
{

void LayoutErrors::Add(const LayoutPlace& where, const std::string& message)
{
    std::string line = where.file + ": " + (where.path.empty() ? "" : where.path + ": ") + message;
    Log::Error(std::string_view(line));
    m_errors.push_back(std::move(line));
}

} // namespace engine
