#include "engine/DirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine
{

std::unique_ptr<DirectoryLock> DirectoryLock::Acquire(const std::filesystem::path& dir,
                                                      const std::string& fileName, std::string& error)
{
    const std::filesystem::path file = dir / fileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        error = "cannot lock the data directory " + dir.string() + ": " + file.string() + ": " +
                std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int why = errno;
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (why == EWOULDBLOCK)
        {
            std::string pid = got > 0 ? std::string(holder, static_cast<std::size_t>(got)) : std::string();
            if (pid.find_first_not_of("0123456789") != std::string::npos)
                pid.clear();
            error = "the data directory " + dir.string() + " is in use by another copy of the game" +
                    (pid.empty() ? std::string() : " (process " + pid + ")") +
                    "; close it first, or pass another --data-dir";
        }
        else
            error = "cannot lock the data directory " + dir.string() + ": " + std::strerror(why);
        return nullptr;
    }
    // The holder's id, for the message of the one refused; the lock itself does not depend on it.
    const std::string pid = std::to_string(::getpid());
    // When this fails, only the message of a refused second copy lacks the process id.
    const bool noted = ::ftruncate(fd, 0) == 0 &&
                       ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    static_cast<void>(noted);
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

DirectoryLock::~DirectoryLock()
{
    ::close(m_fd); // drops the lock
}

} // namespace engine
