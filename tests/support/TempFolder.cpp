/*
 * Makes a uniquely named folder at construction and deletes the whole tree at destruction.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
