#include "engine/AssetReader.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <system_error>
#include <thread>

namespace engine
{

namespace
{

// Empty when `relativePath` stays inside an asset root; otherwise why not. Checked by name only: an
// absolute path, a "..", a backslash or a NUL never reaches the file system.
std::string CheckRelativePath(const std::string& relativePath)
{
    if (relativePath.empty())
        return "asset path is empty";
    // A backslash separates folders on Windows but is an ordinary character on POSIX; refusing it
    // gives a path one meaning on both.
    if (relativePath.find('\0') != std::string::npos || relativePath.find('\\') != std::string::npos)
        return "asset path '" + relativePath + "' is rejected: it contains a NUL or a backslash";
    const std::filesystem::path p(relativePath);
    // has_root_path also catches Windows forms such as "C:x", which are not absolute yet would
    // replace the root when joined to it.
    if (p.is_absolute() || p.has_root_path())
        return "asset path '" + relativePath + "' is rejected: absolute paths are not allowed";
    // Compared part by part: "a/../b" is refused although it stays inside, while "a..b" passes.
    for (const auto& part : p)
        if (part == "..")
            return "asset path '" + relativePath + "' is rejected: '..' would leave the asset folder";
    return {};
}

} // namespace

DiskAssetSource::DiskAssetSource(std::vector<std::filesystem::path> roots) : m_roots(std::move(roots)) {}

std::filesystem::path DiskAssetSource::Locate(const std::string& relativePath) const
{
    if (!CheckRelativePath(relativePath).empty())
        return {};
    for (const auto& root : m_roots)
    {
        // With the error code overload a missing or unreadable root does not throw; the search
        // moves on to the next root.
        std::error_code ec;
        auto full = root / relativePath;
        if (std::filesystem::is_regular_file(full, ec))
            return full;
    }
    return {};
}

AssetReadResult DiskAssetSource::Read(const std::string& relativePath) const
{
    AssetReadResult result;
    result.path = relativePath;
    // Locate returns an empty path for a rejected name and for a missing file alike, so the name
    // is checked here first to report the right reason.
    if (auto why = CheckRelativePath(relativePath); !why.empty())
    {
        result.error = why;
        return result;
    }
    const auto full = Locate(relativePath);
    if (full.empty())
    {
        std::string where;
        for (const auto& root : m_roots)
            where += (where.empty() ? "" : ", ") + root.string();
        result.error =
            "asset '" + relativePath + "' not found in " + (where.empty() ? "(no asset folder)" : where);
        return result;
    }
    std::ifstream in(full, std::ios::binary);
    if (in)
    {
        in.seekg(0, std::ios::end);
        const auto size = in.tellg();
        in.seekg(0, std::ios::beg);
        // tellg gives -1 on failure, which must not reach the cast to an unsigned size. An empty
        // file skips the read and succeeds with no bytes.
        if (size >= 0)
        {
            result.bytes.resize(static_cast<std::size_t>(size));
            if (size > 0)
                in.read(reinterpret_cast<char*>(result.bytes.data()), size);
        }
    }
    // Catches a failed open, seek or short read alike; the bytes are cleared so that an error
    // never comes with partial data.
    if (!in)
    {
        result.bytes.clear();
        result.error = "cannot read asset '" + full.string() +
                       "': " + std::error_code(errno, std::generic_category()).message();
    }
    return result;
}

struct AssetReader::Impl
{
    struct Job
    {
        std::string path;
        Completion done;
    };
    struct Arrived
    {
        AssetReadResult result;
        Completion done;
    };

    std::shared_ptr<IAssetSource> source;
    mutable std::mutex mutex;
    std::condition_variable wake;    // the worker waits for jobs
    std::condition_variable arrived; // WaitIdle waits for the worker
    std::deque<Job> jobs;
    std::deque<Arrived> done;
    int inFlight = 0; // taken by the worker, not yet in `done`
    // Reads asked for and not yet handed out by PumpCompletions: frames without any skip the lock.
    std::atomic<int> outstanding{0};
    bool stop = false;
    std::thread worker;

    void Run()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            // The stop test comes before the next job is taken, so jobs still queued at shutdown
            // are dropped unread.
            wake.wait(lock, [&] { return stop || !jobs.empty(); });
            if (stop)
                return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            // Counted before the lock is released; otherwise WaitIdle could see an empty queue and
            // return while this read is still running.
            ++inFlight;
            lock.unlock();
            AssetReadResult result = source->Read(job.path);
            lock.lock();
            --inFlight;
            done.push_back({std::move(result), std::move(job.done)});
            arrived.notify_all();
        }
    }
};

AssetReader::AssetReader(std::shared_ptr<IAssetSource> source) : m_source(std::move(source)), m_impl(new Impl)
{
    m_impl->source = m_source;
}

AssetReader::~AssetReader()
{
    {
        std::lock_guard lock(m_impl->mutex);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_impl->stop = true;
    }
    m_impl->wake.notify_all();
    if (m_impl->worker.joinable())
        m_impl->worker.join();
}

// A rejected path never reaches the source; its error still arrives through PumpCompletions like any
// other result, so callers have one path for failures.
void AssetReader::ReadAsync(const std::string& relativePath, Completion done)
{
    std::lock_guard lock(m_impl->mutex);
    ++m_impl->outstanding;
    if (auto why = CheckRelativePath(relativePath); !why.empty())
    {
        AssetReadResult result;
        result.path = relativePath;
        result.error = why;
        m_impl->done.push_back({std::move(result), std::move(done)});
        m_impl->arrived.notify_all();
        return;
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads reads in place (the files are in memory there); the result still
    // arrives through PumpCompletions.
    m_impl->done.push_back({m_impl->source->Read(relativePath), std::move(done)});
    return;
#endif
    m_impl->jobs.push_back({relativePath, std::move(done)});
    if (!m_impl->worker.joinable())
        m_impl->worker = std::thread([impl = m_impl.get()] { impl->Run(); });
    m_impl->wake.notify_one();
}

int AssetReader::PumpCompletions()
{
    if (m_impl->outstanding.load() == 0)
        return 0;
    std::deque<Impl::Arrived> ready;
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->done.empty())
            return 0;
        // Takes the whole batch at once: with 3 results arrived and 2 reads still queued,
        // `outstanding` falls from 5 to 2. An empty callback is skipped below but still counted in
        // the return value.
        ready.swap(m_impl->done);
        m_impl->outstanding -= static_cast<int>(ready.size());
    }
    // Completions run without the lock, so one may start another read; that read arrives in a later pump.
    for (auto& a : ready)
        if (a.done)
            a.done(a.result);
    return static_cast<int>(ready.size());
}

void AssetReader::WaitIdle()
{
    if (m_impl->outstanding.load() == 0)
        return;
    std::unique_lock lock(m_impl->mutex);
    // Does not wait for `outstanding` to reach 0: only PumpCompletions lowers it, so the pumping
    // thread would block forever.
    m_impl->arrived.wait(lock, [&] { return m_impl->jobs.empty() && m_impl->inFlight == 0; });
}

int AssetReader::PendingCount() const
{
    std::lock_guard lock(m_impl->mutex);
    return static_cast<int>(m_impl->jobs.size() + m_impl->done.size()) + m_impl->inFlight;
}

AssetReadResult AssetReader::ReadNow(const std::string& relativePath) const
{
    if (auto why = CheckRelativePath(relativePath); !why.empty())
        return {relativePath, {}, why};
    // May overlap a read on the worker, so a source's Read must allow concurrent calls.
    return m_source->Read(relativePath);
}

} // namespace engine
