/*
 * Creates a uniquely named folder under the system's temporary path on construction and deletes it
 * with its contents on destruction, ignoring removal errors.
 */
#include "EngineTestSupport.h"

#include <cstdlib>
#include <string>

namespace enginetest
{

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-engine-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace enginetest
