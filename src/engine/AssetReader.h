#pragma once
// Asynchronous whole-file reads of read-only assets. A read runs off the main thread; its completion is
// queued and runs on the main thread when the frame loop calls PumpCompletions, never inside ReadAsync,
// so a completion always arrives in a later frame than its request.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{

struct AssetReadResult
{
    std::string path; // the relative path that was asked for
    std::vector<std::uint8_t> bytes;
    std::string error; // empty on success; otherwise says what failed, naming the file
    bool Ok() const { return error.empty(); }
};

// Where asset bytes come from. The disk source looks through its roots in order; tests put in their own.
class IAssetSource
{
public:
    virtual ~IAssetSource() = default;
    // Runs on a worker thread: must not touch game state.
    virtual AssetReadResult Read(const std::string& relativePath) const = 0;
    // The first existing full path for a relative path, for code that needs a file name (fonts, sounds).
    virtual std::filesystem::path Locate(const std::string& relativePath) const = 0;
};

class DiskAssetSource : public IAssetSource
{
public:
    explicit DiskAssetSource(std::vector<std::filesystem::path> roots);
    AssetReadResult Read(const std::string& relativePath) const override;
    std::filesystem::path Locate(const std::string& relativePath) const override;
    const std::vector<std::filesystem::path>& Roots() const { return m_roots; }

private:
    std::vector<std::filesystem::path> m_roots;
};

class AssetReader
{
public:
    using Completion = std::function<void(const AssetReadResult&)>;

    explicit AssetReader(std::shared_ptr<IAssetSource> source);
    ~AssetReader(); // waits for reads still running; their completions are dropped

    // A path that is absolute or climbs out with ".." is not read; its completion carries the error.
    void ReadAsync(const std::string& relativePath, Completion done);
    // Runs every completion that has arrived, in arrival order, on the calling (main) thread.
    // Returns how many ran.
    int PumpCompletions();
    // Blocks until every requested read has arrived (not run). For tests and for shutdown.
    void WaitIdle();
    // Reads asked for whose completion has not run yet.
    int PendingCount() const;

    // Synchronous read, for loaders that run before the frame loop (layouts, fonts).
    AssetReadResult ReadNow(const std::string& relativePath) const;
    const IAssetSource& Source() const { return *m_source; }

private:
    struct Impl;
    std::shared_ptr<IAssetSource> m_source;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
