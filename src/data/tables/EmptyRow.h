#pragma once
// A row of a config table with every field absent: scalars read 0, strings and vectors read as absent.
// Required lookups hand it out when the key has no row, so callers always get a row to read and a
// missing design value reads as "nothing" instead of crashing the game.

#include <cstdint>
#include <flatbuffers/flatbuffers.h>
#include <vector>

template <typename Row> const Row& EmptyRow()
{
    // One small buffer per row type, built on first use and kept for the run.
    static const std::vector<std::uint8_t> bytes = []
    {
        flatbuffers::FlatBufferBuilder fbb(64);
        typename Row::Builder builder(fbb);
        fbb.Finish(builder.Finish());
        return std::vector<std::uint8_t>(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
    }();
    return *flatbuffers::GetRoot<Row>(bytes.data());
}
