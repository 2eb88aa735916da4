#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <cstdint>
#include <vector>

// Writes one config table as a FlatBuffers buffer through the generated object API, in the row order of
// the source, with every scalar field stored (a key of 0 is still found), and runs the FlatBuffers
// verifier over the result.
class TableBuilder
{
public:
    // Empty when the stem is not one of the 19 tables or the buffer does not verify (logged).
    static std::vector<uint8_t> Build(const SourceTable& table, Diagnostics& diagnostics);
    static bool Verify(const std::string& stem, const std::vector<uint8_t>& bytes);
};
