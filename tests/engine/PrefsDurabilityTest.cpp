// What survives a killed process: a child writes and flushes over several frames, then is killed with
// SIGKILL while it waits, either between frames with changes not yet flushed, or in the middle of
// writing a flush. Pipes tell the parent exactly where the child is; nothing here waits on time.

#include "EngineTestSupport.h"
#include "engine/PrefsStore.h"

#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace
{

constexpr int FLUSHED_FRAMES = 3;
constexpr int KEYS_PER_FRAME = 50;

std::string Key(int frame, int i)
{
    return "frame" + std::to_string(frame) + "_" + std::to_string(i);
}

// The child's side of the pipes.
int g_toParent = -1;
int g_fromParent = -1;

void Tell(char c)
{
    if (write(g_toParent, &c, 1) != 1)
        _exit(3);
}

// Blocks until the parent kills the process (the parent never writes).
[[noreturn]] void WaitForTheEnd()
{
    char c;
    while (read(g_fromParent, &c, 1) != 0)
    {
    }
    _exit(4);
}

// --- A file-system shim that stops the child in the middle of writing its write-ahead log.
// Every call goes to the default file system; only the chosen write to the "-wal" file signals the
// parent and waits to be killed.

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
sqlite3_io_methods g_methods;
int g_walWritesBeforeStop = -1; // < 0: not armed

struct ShimFile
{
    sqlite3_file base;
    bool wal;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* f)
{
    return reinterpret_cast<ShimFile*>(f);
}

int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    ShimFile* file = Shim(f);
    const int rc = file->real()->pMethods->xWrite(file->real(), data, amount, offset);
    if (file->wal && g_walWritesBeforeStop >= 0 && g_walWritesBeforeStop-- == 0)
    {
        Tell('M');
        WaitForTheEnd();
    }
    return rc;
}

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    ShimFile* file = Shim(f);
    file->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK || !file->real()->pMethods)
        return rc;
    // One method table, copied from the first real file, with writes intercepted.
    if (!g_methods.xWrite)
    {
        g_methods = *file->real()->pMethods;
        g_methods.xWrite = ShimWrite;
        g_methods.xClose = [](sqlite3_file* x) { return Shim(x)->real()->pMethods->xClose(Shim(x)->real()); };
        g_methods.xRead = [](sqlite3_file* x, void* d, int n, sqlite3_int64 o)
        { return Shim(x)->real()->pMethods->xRead(Shim(x)->real(), d, n, o); };
        g_methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 s)
        { return Shim(x)->real()->pMethods->xTruncate(Shim(x)->real(), s); };
        g_methods.xSync = [](sqlite3_file* x, int fl)
        { return Shim(x)->real()->pMethods->xSync(Shim(x)->real(), fl); };
        g_methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* s)
        { return Shim(x)->real()->pMethods->xFileSize(Shim(x)->real(), s); };
        g_methods.xLock = [](sqlite3_file* x, int l)
        { return Shim(x)->real()->pMethods->xLock(Shim(x)->real(), l); };
        g_methods.xUnlock = [](sqlite3_file* x, int l)
        { return Shim(x)->real()->pMethods->xUnlock(Shim(x)->real(), l); };
        g_methods.xCheckReservedLock = [](sqlite3_file* x, int* r)
        { return Shim(x)->real()->pMethods->xCheckReservedLock(Shim(x)->real(), r); };
        g_methods.xFileControl = [](sqlite3_file* x, int op, void* a)
        { return Shim(x)->real()->pMethods->xFileControl(Shim(x)->real(), op, a); };
        g_methods.xSectorSize = [](sqlite3_file* x)
        { return Shim(x)->real()->pMethods->xSectorSize(Shim(x)->real()); };
        g_methods.xDeviceCharacteristics = [](sqlite3_file* x)
        { return Shim(x)->real()->pMethods->xDeviceCharacteristics(Shim(x)->real()); };
        g_methods.xShmMap = [](sqlite3_file* x, int pg, int sz, int ext, void volatile** p)
        { return Shim(x)->real()->pMethods->xShmMap(Shim(x)->real(), pg, sz, ext, p); };
        g_methods.xShmLock = [](sqlite3_file* x, int o, int n, int fl)
        { return Shim(x)->real()->pMethods->xShmLock(Shim(x)->real(), o, n, fl); };
        g_methods.xShmBarrier = [](sqlite3_file* x)
        { Shim(x)->real()->pMethods->xShmBarrier(Shim(x)->real()); };
        g_methods.xShmUnmap = [](sqlite3_file* x, int d)
        { return Shim(x)->real()->pMethods->xShmUnmap(Shim(x)->real(), d); };
        g_methods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p)
        { return Shim(x)->real()->pMethods->xFetch(Shim(x)->real(), o, n, p); };
        g_methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p)
        { return Shim(x)->real()->pMethods->xUnfetch(Shim(x)->real(), o, p); };
    }
    const char* n = name ? static_cast<const char*>(name) : "";
    const std::size_t len = std::strlen(n);
    file->wal = len > 4 && std::strcmp(n + len - 4, "-wal") == 0;
    file->base.pMethods = &g_methods;
    return rc;
}

// Installs the shim as the default file system of this (child) process.
void InstallShim()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = *g_real;
    g_shim.zName = "stop-in-wal";
    g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.pNext = nullptr;
    g_shim.xOpen = ShimOpen;
    g_shim.xDelete = [](sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); };
    g_shim.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r)
    { return g_real->xAccess(g_real, n, f, r); };
    g_shim.xFullPathname = [](sqlite3_vfs*, const char* n, int sz, char* out)
    { return g_real->xFullPathname(g_real, n, sz, out); };
    g_shim.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); };
    g_shim.xSleep = [](sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); };
    g_shim.xCurrentTime = [](sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); };
    g_shim.xGetLastError = [](sqlite3_vfs*, int n, char* out)
    { return g_real->xGetLastError(g_real, n, out); };
    g_shim.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t)
    { return g_real->xCurrentTimeInt64(g_real, t); };
    g_shim.xDlOpen = nullptr;
    g_shim.xDlError = nullptr;
    g_shim.xDlSym = nullptr;
    g_shim.xDlClose = nullptr;
    g_shim.xSetSystemCall = nullptr;
    g_shim.xGetSystemCall = nullptr;
    g_shim.xNextSystemCall = nullptr;
    sqlite3_vfs_register(&g_shim, 1);
}

enum class KillPoint
{
    BetweenFrames, // changes set but not flushed
    InsideFlush,   // the last flush half written to the log
};

// The child: FLUSHED_FRAMES frames of sets, each flushed, then one more frame of sets; then it waits to be
// killed, before or in the middle of flushing that last frame.
[[noreturn]] void RunChild(const std::filesystem::path& file, KillPoint where)
{
    if (where == KillPoint::InsideFlush)
        InstallShim();
    auto store = SqlitePrefsStore::Open(file);
    if (!store)
    {
        Tell('E');
        _exit(2);
    }
    for (int frame = 0; frame < FLUSHED_FRAMES; ++frame)
    {
        for (int i = 0; i < KEYS_PER_FRAME; ++i)
            store->Set(Key(frame, i), std::int64_t(frame * 1000 + i));
        store->Set("lastFrame", std::int32_t(frame));
        if (!store->Flush())
        {
            Tell('E');
            _exit(2);
        }
        Tell('F');
    }
    // The unflushed frame: big enough that its flush writes several log frames.
    for (int i = 0; i < KEYS_PER_FRAME; ++i)
        store->Set(Key(FLUSHED_FRAMES, i), Bytes(512, static_cast<std::uint8_t>(i)));
    store->Set("lastFrame", std::int32_t(FLUSHED_FRAMES));
    if (where == KillPoint::BetweenFrames)
    {
        Tell('W');
        WaitForTheEnd();
    }
    g_walWritesBeforeStop = 3; // page header, page, next header: well inside the flush, before its commit
    store->Flush();
    Tell('X'); // the flush finished without reaching the stop: the parent reports it
    WaitForTheEnd();
}

class PrefsDurabilityTest : public enginetest::EngineTest, public ::testing::WithParamInterface<KillPoint>
{
protected:
    enginetest::TempDir dir;
};

TEST_P(PrefsDurabilityTest, KilledChildKeepsEveryFlushedFrameAndNothingElse)
{
    // Reopening after the kill shows all flushed frames whole and not one value of the frame that was
    // not (fully) flushed.
    const auto file = dir.Path() / "prefs.db";
    int toParent[2], fromParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(fromParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(toParent[0]);
        close(fromParent[1]);
        g_toParent = toParent[1];
        g_fromParent = fromParent[0];
        RunChild(file, GetParam());
    }
    close(toParent[1]);
    close(fromParent[0]);

    std::string heard;
    char c;
    const char expectedLast = GetParam() == KillPoint::BetweenFrames ? 'W' : 'M';
    while (read(toParent[0], &c, 1) == 1)
    {
        heard += c;
        if (c == expectedLast || c == 'E' || c == 'X')
            break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(toParent[0]);
    close(fromParent[1]);
    ASSERT_EQ(heard, std::string(FLUSHED_FRAMES, 'F') + expectedLast);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = SqlitePrefsStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("lastFrame"), FLUSHED_FRAMES - 1);
    int flushedFound = 0, unflushedFound = 0;
    for (int frame = 0; frame < FLUSHED_FRAMES; ++frame)
        for (int i = 0; i < KEYS_PER_FRAME; ++i)
            flushedFound += store->GetLong(Key(frame, i)) == std::int64_t(frame * 1000 + i) ? 1 : 0;
    for (int i = 0; i < KEYS_PER_FRAME; ++i)
        unflushedFound += store->HasKey(Key(FLUSHED_FRAMES, i)) ? 1 : 0;
    EXPECT_EQ(flushedFound, FLUSHED_FRAMES * KEYS_PER_FRAME);
    EXPECT_EQ(unflushedFound, 0);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, PrefsDurabilityTest,
                         ::testing::Values(KillPoint::BetweenFrames, KillPoint::InsideFlush),
                         [](const auto& info) {
                             return info.param == KillPoint::BetweenFrames ? "BetweenFrames" : "InsideFlush";
                         });

} // namespace
