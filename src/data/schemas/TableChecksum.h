#pragma once
// The checksum trailer of a config table file, written by the data builder and checked by the game's
// loader, so a damaged file is refused by name instead of read as other numbers.
//
//   [ FlatBuffers buffer, root offset at byte 0 ][ "TFCK" ][ CRC-32 of the buffer, little-endian ]
//
// The trailer sits after the buffer, so the buffer itself is a standard one and its root stays at byte 0.
// The CRC-32 is zlib's (the one of PNG and gzip); it catches every flipped bit and every burst up to 32.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <zlib.h>

class TableChecksum
{
public:
    static constexpr std::array<std::uint8_t, 4> MAGIC = {'T', 'F', 'C', 'K'};
    static constexpr std::size_t TRAILER_SIZE = 8;

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
    {
        uLong crc = crc32(0L, Z_NULL, 0);
        // zlib takes at most a uInt per call.
        while (size > 0)
        {
            const auto chunk = static_cast<uInt>(size > 0x40000000u ? 0x40000000u : size);
            crc = crc32(crc, data, chunk);
            data += chunk;
            size -= chunk;
        }
        return static_cast<std::uint32_t>(crc);
    }

    // The buffer followed by its trailer.
    static std::vector<std::uint8_t> Seal(std::vector<std::uint8_t> buffer)
    {
        const std::uint32_t crc = Crc32(buffer.data(), buffer.size());
        buffer.insert(buffer.end(), MAGIC.begin(), MAGIC.end());
        for (int shift = 0; shift < 32; shift += 8)
            buffer.push_back(static_cast<std::uint8_t>(crc >> shift));
        return buffer;
    }

    // Checks the trailer and cuts it off, leaving the buffer. False, with `fault` saying why and `bytes`
    // untouched, when the file is too short, has no trailer or its bytes do not match the checksum.
    static bool Open(std::vector<std::uint8_t>& bytes, std::string& fault)
    {
        if (bytes.empty())
        {
            fault = "file is empty";
            return false;
        }
        if (bytes.size() <= TRAILER_SIZE)
        {
            fault = "file is too short to hold a table (" + std::to_string(bytes.size()) + " bytes)";
            return false;
        }
        const std::size_t size = bytes.size() - TRAILER_SIZE;
        for (std::size_t i = 0; i < MAGIC.size(); ++i)
        {
            if (bytes[size + i] != MAGIC[i])
            {
                fault = "file has no checksum at its end (cut short, or not written by the data builder)";
                return false;
            }
        }
        std::uint32_t stored = 0;
        for (std::size_t i = 0; i < 4; ++i)
            stored |= static_cast<std::uint32_t>(bytes[size + MAGIC.size() + i]) << (8 * i);
        const std::uint32_t computed = Crc32(bytes.data(), size);
        if (stored != computed)
        {
            char text[96];
            std::snprintf(text, sizeof text, "file is damaged (checksum %08x, its bytes give %08x)",
                          static_cast<unsigned>(stored), static_cast<unsigned>(computed));
            fault = text;
            return false;
        }
        bytes.resize(size);
        return true;
    }
};
