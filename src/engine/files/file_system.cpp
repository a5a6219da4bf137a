#include "files/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

class SystemFileSystem final : public FileSystem {
 public:
  int WriteSynced(const fs::path& path, ByteView bytes) override {
    const int fd = CreateFresh(path);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write that makes no progress without an error is a full disk in all but name.
        const int error = n < 0 ? errno : ENOSPC;
        ::close(fd);
        return error;
      }
      done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    return ::close(fd) != 0 ? errno : 0;
  }

  int Rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
  }

  int SyncFolder(const fs::path& dir) override {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (result != 0 && error != EINVAL && error != EROFS) return error;
    return 0;
  }

  int Remove(const fs::path& path) override {
    return ::unlink(path.c_str()) != 0 && errno != ENOENT ? errno : 0;
  }

  bool Exists(const fs::path& path) override {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
  }

 private:
  // O_EXCL with O_NOFOLLOW: the open fails rather than write through a link or into a
  // file somebody else holds open. An entry already there is unlinked (which removes a
  // link, never its target) and the create tried once more.
  static int CreateFresh(const fs::path& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0666);
    if (fd < 0 && errno == EEXIST) {
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
      fd = ::open(path.c_str(), kFlags, 0666);
    }
    return fd;
  }
};

}  // namespace

namespace {

// The folders this thread holds locked. flock() locks per open descriptor, so a second
// lock of a folder the same thread already holds would wait for itself for ever; a
// writer that calls another writer (a save writing its connection table) must pass.
thread_local std::vector<std::pair<fs::path, int>> heldFolders;

fs::path FolderKey(const fs::path& dir) {
  std::error_code ec;
  fs::path key = fs::weakly_canonical(fs::absolute(dir.empty() ? fs::path(".") : dir, ec), ec);
  return ec ? dir : key;
}

}  // namespace

FolderLock::FolderLock(const fs::path& dir) {
  key_ = FolderKey(dir);
  for (auto& [held, count] : heldFolders)
    if (held == key_) {
      ++count;
      nested_ = true;
      return;
    }
  fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
  heldFolders.emplace_back(key_, 1);
}

FolderLock::~FolderLock() {
  for (auto it = heldFolders.begin(); it != heldFolders.end(); ++it) {
    if (it->first != key_) continue;
    if (--it->second == 0) heldFolders.erase(it);
    break;
  }
  if (!nested_ && fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

FileSystem& SystemFiles() {
  static SystemFileSystem files;
  return files;
}

}  // namespace korvane
