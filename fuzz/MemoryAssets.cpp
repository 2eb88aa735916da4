/*
 * Serves asset reads from a cache filled on first request, checking the replaced file first so
 * that its bytes never enter the cache.
 */
#include "MemoryAssets.h"

#include "engine/Runtime.h"

namespace fuzz
{

MemoryAssets::MemoryAssets()
{
    // A current source that is not a disk one leaves the folder list empty.
    const auto* disk = dynamic_cast<const engine::DiskAssetSource*>(&engine::Runtime::Assets().Source());
    m_disk = std::make_shared<engine::DiskAssetSource>(disk ? disk->Roots()
                                                            : std::vector<std::filesystem::path>{});
}

void MemoryAssets::Replace(std::string relativePath, std::vector<std::uint8_t> bytes)
{
    std::lock_guard lock(m_mutex);
    m_replacedPath = std::move(relativePath);
    m_replacedBytes = std::move(bytes);
}

engine::AssetReadResult MemoryAssets::Read(const std::string& relativePath) const
{
    std::lock_guard lock(m_mutex);
    if (relativePath == m_replacedPath)
        return {relativePath, m_replacedBytes, {}};
    auto it = m_cache.find(relativePath);
    // Whatever the disk answers is kept, a failed read included, so a file is asked for once.
    if (it == m_cache.end())
        it = m_cache.emplace(relativePath, m_disk->Read(relativePath)).first;
    return it->second;
}

std::filesystem::path MemoryAssets::Locate(const std::string& relativePath) const
{
    return m_disk->Locate(relativePath);
}

} // namespace fuzz
