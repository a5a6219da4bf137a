#include "files/file_system.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// The few calls that differ between the C libraries: creating a file by its path as the
// platform spells paths, writing, forcing what was written to the disk (fsync on POSIX,
// _commit on Windows) and closing. Renames and removals go through std::filesystem.
#ifdef _WIN32
int OpenFresh(const fs::path& path) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}
long WriteSome(int fd, const std::uint8_t* data, std::size_t size) {
  const unsigned chunk = size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size);
  return ::_write(fd, data, chunk);
}
int FlushToDisk(int fd) {
  return ::_commit(fd);
}
int CloseFile(int fd) {
  return ::_close(fd);
}
#else
// O_EXCL with O_NOFOLLOW: the open fails rather than write through a link or into a file
// somebody else holds open.
int OpenFresh(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
long WriteSome(int fd, const std::uint8_t* data, std::size_t size) {
  return static_cast<long>(::write(fd, data, size));
}
int FlushToDisk(int fd) {
  return ::fsync(fd);
}
int CloseFile(int fd) {
  return ::close(fd);
}
#endif

// std::filesystem reports the platform's own error codes; callers expect errno values.
int ErrnoOf(const std::error_code& ec) {
  if (!ec) return 0;
  const std::error_condition generic = ec.default_error_condition();
  return generic.category() == std::generic_category() ? generic.value() : EIO;
}

class SystemFileSystem final : public FileSystem {
 public:
  int WriteSynced(const fs::path& path, ByteView bytes) override {
    const int fd = CreateFresh(path);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write that makes no progress without an error is a full disk in all but name.
        const int error = n < 0 ? errno : ENOSPC;
        CloseFile(fd);
        return error;
      }
      done += static_cast<std::size_t>(n);
    }
    if (FlushToDisk(fd) != 0) {
      const int error = errno;
      CloseFile(fd);
      return error;
    }
    return CloseFile(fd) != 0 ? errno : 0;
  }

  int Rename(const fs::path& from, const fs::path& to) override {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ErrnoOf(ec);
  }

  int SyncFolder(const fs::path& dir) override {
#ifdef _WIN32
    // NTFS journals its folder entries itself and the C library cannot open a folder to
    // flush it; a rename there is as durable as it gets.
    (void)dir;
    return 0;
#else
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (result != 0 && error != EINVAL && error != EROFS) return error;
    return 0;
#endif
  }

  int Remove(const fs::path& path) override {
    std::error_code ec;
    fs::remove(path, ec);  // a file that is not there is no error
    return ErrnoOf(ec);
  }

  bool Exists(const fs::path& path) override {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
  }

 private:
  // An entry already there is removed (which removes a link, never its target) and the
  // create tried once more.
  static int CreateFresh(const fs::path& path) {
    int fd = OpenFresh(path);
    if (fd < 0 && errno == EEXIST) {
      std::error_code ec;
      fs::remove(path, ec);
      if (ec) {
        errno = ErrnoOf(ec);
        return -1;
      }
      fd = OpenFresh(path);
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
#ifdef _WIN32
  // The C library has no lock on a folder; Windows builds write without one for now.
  fd_ = -1;
#else
  fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
#endif
  heldFolders.emplace_back(key_, 1);
}

FolderLock::~FolderLock() {
  for (auto it = heldFolders.begin(); it != heldFolders.end(); ++it) {
    if (it->first != key_) continue;
    if (--it->second == 0) heldFolders.erase(it);
    break;
  }
#ifndef _WIN32
  if (!nested_ && fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
#endif
}

FileSystem& SystemFiles() {
  static SystemFileSystem files;
  return files;
}

}  // namespace korvane
