#include "engine/DirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine
{

namespace
{

// The message for a folder another process holds, with the holder's id when its lock file tells it.
std::string InUse(const std::filesystem::path& dir, const std::filesystem::path& file)
{
    std::string pid;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
    {
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (got > 0)
            pid.assign(holder, static_cast<std::size_t>(got));
    }
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
        pid.clear();
    return "the data directory " + dir.string() + " is in use by another copy of the game" +
           (pid.empty() ? std::string() : " (process " + pid + ")") +
           "; close it first, or pass another --data-dir";
}

} // namespace

std::unique_ptr<DirectoryLock> DirectoryLock::Acquire(const std::filesystem::path& dir,
                                                      const std::string& fileName, std::string& error)
{
    const std::filesystem::path file = dir / fileName;
    // The lock is on the folder itself: a lock file can be deleted while its holder runs, and a second
    // copy would then lock a new file of the same name.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
    {
        error = "cannot lock the data directory " + dir.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(dirFd, LOCK_EX | LOCK_NB) != 0)
    {
        const int why = errno;
        ::close(dirFd);
        error = why == EWOULDBLOCK
                    ? InUse(dir, file)
                    : "cannot lock the data directory " + dir.string() + ": " + std::strerror(why);
        return nullptr;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        error = "cannot lock the data directory " + dir.string() + ": " + file.string() + ": " +
                std::strerror(errno);
        ::close(dirFd);
        return nullptr;
    }
    // The file is locked too, for a copy of an older build that knows only the file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int why = errno;
        ::close(fd);
        ::close(dirFd);
        error = why == EWOULDBLOCK
                    ? InUse(dir, file)
                    : "cannot lock the data directory " + dir.string() + ": " + std::strerror(why);
        return nullptr;
    }
    // The holder's id, for the message of the one refused; the lock itself does not depend on it.
    const std::string pid = std::to_string(::getpid());
    // When this fails, only the message of a refused second copy lacks the process id.
    const bool noted = ::ftruncate(fd, 0) == 0 &&
                       ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    static_cast<void>(noted);
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(dirFd, fd));
}

DirectoryLock::~DirectoryLock()
{
    // Closing drops the locks.
    ::close(m_fd);
    ::close(m_dirFd);
}

} // namespace engine
