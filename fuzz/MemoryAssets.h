#pragma once
// Asset reads served from memory: the files of the real asset folders, read once, with one file's bytes
// replaced by the fuzzer's input. Lets the table loader take a fuzzed table among the real ones without
// touching the disk on every input.

#include "engine/AssetReader.h"

#include <map>
#include <memory>
#include <string>

namespace fuzz
{

class MemoryAssets : public engine::IAssetSource
{
public:
    // The game's own asset folders.
    MemoryAssets();

    // `relativePath` reads as `bytes` until the next call.
    void Replace(std::string relativePath, std::vector<std::uint8_t> bytes);

    engine::AssetReadResult Read(const std::string& relativePath) const override;
    std::filesystem::path Locate(const std::string& relativePath) const override;

private:
    std::shared_ptr<engine::DiskAssetSource> m_disk;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, engine::AssetReadResult> m_cache;
    std::string m_replacedPath;
    std::vector<std::uint8_t> m_replacedBytes;
};

} // namespace fuzz
