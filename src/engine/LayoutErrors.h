#pragma once
// The errors of one loader's loads, each "file: object path: what", logged as they are found; and the
// place in a layout that an error names.

#include <cstddef>
#include <string>
#include <vector>

namespace engine
{

struct LayoutPlace
{
    std::string file;
    std::string path; // object path inside the file; empty for the file itself
};

class LayoutErrors
{
public:
    void Add(const LayoutPlace& where, const std::string& message);
    const std::vector<std::string>& All() const { return m_errors; }
    std::size_t Count() const { return m_errors.size(); }

private:
    std::vector<std::string> m_errors;
};

} // namespace engine
