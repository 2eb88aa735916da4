/*
 * Copies the save out to files the player can keep, and takes such a file in again to replace the
 * save. Install has to come first; until then transfers are refused and a pick does nothing. An
 * import goes in two steps: StageImport checks a file and holds its values in memory, and
 * ApplyStagedImport later writes them into the store, with the previous save kept as a backup.
 * Where files are picked, PickImport first brings the file into the upload folder under a cleaned
 * name. A transfer's outcome comes back as a Result with a refusal code and a reason.
 */
#include "core/SaveFiles.h"

#include "core/SaveDataTools.h"
#include "engine/Log.h"
#include "engine/PrefsTransfer.h"
#include "engine/StaticResets.h"
#include "platform/Services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace
{

// A null store means the save is not open. staged decides whether an import is waiting; stagedFile
// only names its source and keeps that name after the import was applied.
struct State
{
    std::shared_ptr<engine::SqlitePrefsStore> store;
    std::filesystem::path dataDir;
    std::optional<engine::SqlitePrefsStore::Values> staged;
    std::filesystem::path stagedFile;
};

State g_state;
[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { g_state = State{}; });

SaveFiles::Result NotReady()
{
    SaveFiles::Result r;
    r.refusal = SaveFiles::Result::Refusal::NotOpen;
    r.reason = "the save is not open";
    return r;
}

// Why a copy to or from the file cannot start: the save not open, or no file named. Nothing when it can.
std::optional<SaveFiles::Result> RefusedBeforeTransfer(const std::filesystem::path& file)
{
    if (!g_state.store)
        return NotReady();
    if (!file.empty())
        return std::nullopt;
    SaveFiles::Result r;
    r.file = file;
    r.refusal = SaveFiles::Result::Refusal::NoFile;
    r.reason = "no file named";
    return r;
}

void TakeRefusal(SaveFiles::Result& r, const engine::TransferResult& t)
{
    using From = engine::TransferResult::Refusal;
    using To = SaveFiles::Result::Refusal;
    // Mapped name by name, because SaveFiles::Result has refusals of its own, such as NotOpen and
    // NothingStaged, so the numbers of the two enums need not agree.
    switch (t.refusal)
    {
    case From::None:
        r.refusal = To::None;
        break;
    case From::IsTheSave:
        r.refusal = To::IsTheSave;
        break;
    case From::Empty:
        r.refusal = To::Empty;
        break;
    case From::CannotWrite:
        r.refusal = To::CannotWrite;
        break;
    case From::NotASave:
        r.refusal = To::NotASave;
        break;
    case From::CannotKeep:
        r.refusal = To::CannotKeep;
        break;
    case From::CannotApply:
        r.refusal = To::CannotApply;
        break;
    }
    r.ok = t.ok;
    r.reason = t.reason;
}

std::filesystem::path BackupFolder()
{
    return g_state.dataDir / "backups";
}

std::filesystem::path UploadFolder()
{
    return g_state.dataDir / "upload";
}

// Where the picker writes, until the player's name is known; no name UploadFile makes starts with a dot.
constexpr const char* INCOMING_UPLOAD = ".picked";

// The picked file moved under the player's own name, so a refusal names the file they chose. When
// nothing came (a file too large for the page to read) or it cannot move, nothing is there under that
// name and the check refuses it.
std::filesystem::path NamePicked(const std::filesystem::path& incoming, const std::string& name)
{
    const std::filesystem::path file = SaveFiles::UploadFile(name);
    std::error_code ec;
    std::filesystem::rename(incoming, file, ec);
    if (ec)
    {
        // Logged before the removals, which reuse ec and would overwrite the message.
        engine::Log::Warning("the picked file {} did not arrive: {}", name, ec.message());
        std::filesystem::remove(incoming, ec);
        // An earlier upload of the same name may still be there and would pass for the file just
        // picked.
        std::filesystem::remove(file, ec);
    }
    return file;
}

// A file time as the local clock reads it.
engine::LocalDateTime LocalTime(std::filesystem::file_time_type time)
{
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // libc++ before 14 (the browser build's) has no file_clock::to_sys; its file clock counts from the
    // system clock's epoch.
    const auto system = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(time.time_since_epoch()));
#else
    const auto system = std::chrono::file_clock::to_sys(time);
#endif
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&t, &local);
    engine::LocalDateTime d;
    // std::tm counts years from 1900 and months from 0: 100 and 0 become year 2000, month 1.
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    return d;
}

} // namespace

void SaveFiles::Install(std::shared_ptr<engine::SqlitePrefsStore> store, std::filesystem::path dataDir)
{
    g_state.store = std::move(store);
    g_state.dataDir = std::move(dataDir);
}

void SaveFiles::Uninstall()
{
    // Forgets a staged import too, so ApplyStagedImport has to run before this.
    g_state = State{};
}

std::filesystem::path SaveFiles::DataDirectory()
{
    return g_state.dataDir;
}

std::filesystem::path SaveFiles::DefaultExportFile(const engine::LocalDateTime& now)
{
    char name[64];
    // The fields run from year to second with leading zeros, so sorting by name sorts by time. Two
    // calls within the same second give the same name.
    std::snprintf(name, sizeof name, "tenfold-export-%04d-%02d-%02d-%02d%02d%02d.db", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    return g_state.dataDir / name;
}

std::filesystem::path SaveFiles::Resolve(const std::string& typed)
{
    // An empty path stays empty and is later refused as NoFile; joined to the data directory it
    // would name the folder.
    if (typed.empty())
        return {};
    // "~/a.db" becomes a.db in the home folder. The min keeps substr inside a lone "~", where
    // position 2 would throw. Without HOME, or for "~name", the text is taken as an ordinary path.
    if (typed == "~" || typed.rfind("~/", 0) == 0)
    {
        const char* home = std::getenv("HOME");
        if (home && *home)
            return std::filesystem::path(home) / typed.substr(std::min<std::size_t>(typed.size(), 2));
    }
    const std::filesystem::path path(typed);
    return path.is_absolute() ? path : g_state.dataDir / path;
}

bool SaveFiles::PathsTyped()
{
    return platform::Services::PlayerFiles().PathsTyped();
}

SaveFiles::Result SaveFiles::Export(const std::filesystem::path& file)
{
    if (std::optional<Result> refused = RefusedBeforeTransfer(file))
        return *refused;
    Result r;
    r.file = file;
    // The copy is made from what is on disk: the run's progress goes there first.
    SaveDataTools::Save();
    TakeRefusal(r, engine::PrefsTransfer::Export(*g_state.store, file));
    return r;
}

SaveFiles::Result SaveFiles::ExportToPlayer(const engine::LocalDateTime& now)
{
    if (!g_state.store)
        return NotReady();
    const std::filesystem::path copy = DefaultExportFile(now);
    Result r = Export(copy);
    if (!r.ok)
        return r;
    r.file = copy.filename();
    const bool handed = platform::Services::PlayerFiles().Offer(copy, r.file.string());
    // The player holds the download; the browser's storage need not keep a second save.
    std::error_code ec;
    // Removed whether or not the download was taken, so Offer must be done with the file when it
    // returns.
    std::filesystem::remove(copy, ec);
    if (!handed)
    {
        r.ok = false;
        r.refusal = Result::Refusal::NotHandedOver;
        r.reason = "the browser did not take the download of " + r.file.string();
    }
    return r;
}

void SaveFiles::PickImport(Picked picked)
{
    if (!g_state.store)
        return;
    std::error_code ec;
    std::filesystem::create_directories(UploadFolder(), ec);
    const std::filesystem::path incoming = UploadFolder() / INCOMING_UPLOAD;
    std::filesystem::remove(incoming, ec); // what a picker the player closed left
    // The callback holds its own copy of incoming, so it can run after this call has returned. It
    // hands on the final path, ready for StageImport.
    platform::Services::PlayerFiles().Pick(incoming,
                                           [incoming, picked = std::move(picked)](const std::string& name)
                                           { picked(NamePicked(incoming, name), name); });
}

std::filesystem::path SaveFiles::UploadFile(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    std::string safe;
    // Read as unsigned, UTF-8 bytes above 0x7F are not taken for control characters and pass
    // unchanged. A zero byte is caught by the first test, before strchr could match its
    // terminator.
    for (const unsigned char c : name.substr(slash == std::string::npos ? 0 : slash + 1))
        safe += c < 0x20 || c == 0x7F || std::strchr(":*?\"<>|", c) ? '_' : static_cast<char>(c);
    // "..a.db" becomes "a.db". A name of dots alone is erased whole, as find_first_not_of gives
    // npos, and ends as upload.db.
    safe.erase(0, safe.find_first_not_of('.'));
    if (safe.size() > MAX_UPLOAD_NAME)
    {
        std::size_t cut = MAX_UPLOAD_NAME;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so no character is cut in half. If a
        // three-byte character starts one byte before the limit, cut moves back by one and the
        // whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80)
            --cut;
        safe.resize(cut);
    }
    return UploadFolder() / (safe.empty() ? std::string("upload.db") : safe);
}

SaveFiles::Result SaveFiles::StageImport(const std::filesystem::path& file)
{
    if (std::optional<Result> refused = RefusedBeforeTransfer(file))
        return *refused;
    Result r;
    r.file = file;
    if (engine::PrefsTransfer::IsSaveFile(file, g_state.store->File()))
    {
        r.refusal = Result::Refusal::IsTheSave;
        r.reason = file.string() + " is the save itself";
        return r;
    }
    // A picked file is named as the player knows it: the page's folders mean nothing to them.
    const bool picked = file.parent_path() == UploadFolder();
    engine::SqlitePrefsStore::Values values;
    const engine::TransferResult t =
        engine::PrefsTransfer::Check(file, values, picked ? file.filename().string() : std::string());
    // Nothing reads the upload again after Check, whether it passed or not. A file from elsewhere
    // belongs to the player and stays.
    if (picked)
    {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    // An import staged earlier stays in place; only a file that passes replaces it.
    if (!t.ok)
    {
        TakeRefusal(r, t);
        return r;
    }
    // The values themselves are kept, so later changes to the file, or its removal, do not affect
    // the import.
    g_state.staged = std::move(values);
    g_state.stagedFile = file;
    engine::Log::Info("{} checked; it replaces the save when the game quits", file.string());
    r.ok = true;
    return r;
}

bool SaveFiles::HasStagedImport()
{
    return g_state.staged.has_value();
}

void SaveFiles::CancelStagedImport()
{
    g_state.staged.reset();
    g_state.stagedFile.clear();
}

const std::filesystem::path& SaveFiles::StagedFile()
{
    return g_state.stagedFile;
}

SaveFiles::Result SaveFiles::ApplyStagedImport(const engine::LocalDateTime& now)
{
    if (!g_state.store)
        return NotReady();
    Result r;
    r.file = g_state.stagedFile;
    if (!g_state.staged)
    {
        r.refusal = Result::Refusal::NothingStaged;
        r.reason = "no import was asked for";
        return r;
    }
    const engine::TransferResult t =
        engine::PrefsTransfer::Import(*g_state.store, *g_state.staged, BackupFolder(), now);
    // Dropped on failure too, so a second call reports NothingStaged until a file is staged again.
    g_state.staged.reset();
    TakeRefusal(r, t);
    if (t.ok)
        engine::Log::Info("save imported from {}; the previous one is kept as {}", r.file.string(),
                          t.kept.string());
    return r;
}

std::vector<SaveFiles::Backup> SaveFiles::ListBackups()
{
    std::vector<Backup> backups;
    if (g_state.dataDir.empty())
        return backups;
    std::error_code ec;
    // With the error-code form, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(BackupFolder(), ec))
    {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) || entry.path().extension() != ".db")
            continue;
        const auto time = entry.last_write_time(fileError);
        if (fileError)
            continue;
        backups.push_back({entry.path(), LocalTime(time)});
    }
    // Sorted newest first before the list is cut, so the entries dropped are the oldest. The files
    // themselves are not deleted.
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b)
              { return engine::ToTicks(a.written) > engine::ToTicks(b.written); });
    if (backups.size() > MAX_BACKUPS_LISTED)
        backups.resize(MAX_BACKUPS_LISTED);
    return backups;
}
