#pragma once
// A folder that one process at a time may use: an exclusive flock on the folder itself (which deleting a
// file cannot undo) and on a lock file in it that names the holder, held while the object lives. The kernel
// drops the lock when the process ends however it ends (a kill too), so a lock is never left behind.

#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

class DirectoryLock
{
public:
    // The lock on `dir` through the file `fileName` in it (created when missing; it holds the process id
    // of the holder). Nothing, with `error` naming the folder, when another process holds it or the file
    // cannot be made.
    static std::unique_ptr<DirectoryLock> Acquire(const std::filesystem::path& dir,
                                                  const std::string& fileName, std::string& error);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    DirectoryLock(int dirFd, int fd) : m_dirFd(dirFd), m_fd(fd) {}
    int m_dirFd;
    int m_fd;
};

} // namespace engine
