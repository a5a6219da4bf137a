#include "files/blocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "files/file_system.h"
#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// The C library calls a read needs, as each platform names them: POSIX, or the Windows C
// runtime (wide-character paths, binary mode, no FIFOs or sockets to refuse).
#ifdef _WIN32
using FileInfo = struct ::_stat64;
int OpenForReading(const fs::path& path) {
  return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int InfoOf(int fd, FileInfo& info) {
  return ::_fstat64(fd, &info);
}
long ReadSome(int fd, std::uint8_t* data, std::size_t size) {
  return ::_read(fd, data, size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size));
}
int CloseFile(int fd) {
  return ::_close(fd);
}
int ProcessId() {
  return ::_getpid();
}
bool IsFolder(const FileInfo& info) {
  return (info.st_mode & _S_IFMT) == _S_IFDIR;
}
bool IsRegular(const FileInfo& info) {
  return (info.st_mode & _S_IFMT) == _S_IFREG;
}
const char* KindOf(const FileInfo&) {
  return "a device";
}
#else
using FileInfo = struct ::stat;
int OpenForReading(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int InfoOf(int fd, FileInfo& info) {
  return ::fstat(fd, &info);
}
long ReadSome(int fd, std::uint8_t* data, std::size_t size) {
  return static_cast<long>(::read(fd, data, size));
}
int CloseFile(int fd) {
  return ::close(fd);
}
int ProcessId() {
  return static_cast<int>(::getpid());
}
bool IsFolder(const FileInfo& info) {
  return S_ISDIR(info.st_mode);
}
bool IsRegular(const FileInfo& info) {
  return S_ISREG(info.st_mode);
}
const char* KindOf(const FileInfo& info) {
  const mode_t mode = info.st_mode;
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}
#endif

std::string DisplayName(const fs::path& path) {
  return path.filename().string();
}

// Tells temporaries of different writers apart, within one process too.
std::atomic<unsigned> temporaryCount{0};

// Whether `name` is the name of a temporary that a write of `target` makes: the target's
// name, a dot, the writer's process and count, ".tmp" (or the plain "<target>.tmp" that
// older versions wrote).
bool IsTemporaryName(std::string_view name, std::string_view target) {
  if (!name.starts_with(target) || !name.ends_with(".tmp")) return false;
  std::string_view middle = name.substr(target.size(), name.size() - target.size() - 4);
  if (middle.empty()) return true;
  if (middle.front() != '.' || middle.size() < 2) return false;
  for (char ch : middle.substr(1))
    if ((ch < '0' || ch > '9') && ch != '-') return false;
  return true;
}

}  // namespace

std::string ByteCount(std::size_t n) {
  std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 has 6 left at i =
    // 1 and 3 left at i = 4, giving "1,234,567 bytes". The i > 0 test keeps 123 from starting with
    // a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped + (n == 1 ? " byte" : " bytes");
}

// Only a regular file is read. A FIFO would block the game for ever waiting for a writer,
// a device could hand out bytes without end, and a folder is no file: each is refused at
// once, before a byte is read (O_NONBLOCK keeps the open itself from waiting on a FIFO).
Status ReadFileBytes(const fs::path& path, std::size_t limit, FileBytes& out) {
  out = {};
  const int fd = OpenForReading(path);
  if (fd < 0) return FileFailure(path, "opened", errno);
  struct CloseAtEnd {
    int fd;
    ~CloseAtEnd() { CloseFile(fd); }
  } closer{fd};
  FileInfo info{};
  if (InfoOf(fd, info) != 0) return FileFailure(path, "read", errno);
  if (IsFolder(info)) return Status::Error(DisplayName(path) + ": is a folder, not a file");
  if (!IsRegular(info))
    return Status::Error(DisplayName(path) + ": is not a regular file (" + KindOf(info) + ")");
  // One byte more than the limit tells an oversized file from one that fits exactly.
  out.bytes.resize(limit + 1);
  std::size_t got = 0;
  while (got < out.bytes.size()) {
    const long n = ReadSome(fd, out.bytes.data() + got, out.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileFailure(path, "read", errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.truncated = got > limit;
  out.bytes.resize(got > limit ? limit : got);
  return Status::Ok();
}

// Returns 0 for an unreadable file and an empty one alike. A longer file is cut to the target's
// size, and target bytes beyond the returned count keep their old values.
std::size_t ReadBlock(const fs::path& path, MutableByteView target) {
  FileBytes file;
  if (!ReadFileBytes(path, target.size(), file)) return 0;
  std::copy(file.bytes.begin(), file.bytes.end(), target.begin());
  return file.bytes.size();
}

fs::path TemporaryFor(const fs::path& path) {
  fs::path temp = path;
  temp += "." + std::to_string(ProcessId()) + "-" + std::to_string(++temporaryCount) + ".tmp";
  return temp;
}

void RemoveStaleTemporaries(const fs::path& path, FileSystem& files) {
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const FolderLock lock(dir);
  const std::string target = path.filename().string();
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (IsTemporaryName(it->path().filename().string(), target)) stale.push_back(it->path());
  for (const fs::path& p : stale) (void)files.Remove(p);
}

Status FileFailure(const fs::path& path, const char* doing, int error) {
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  // A missing folder is the one cause whose system text ("No such file or directory")
  // points at the wrong thing when the file is being created: it is the folder.
  std::error_code ec;
  if (error == ENOENT && std::string_view(doing) == "written" && !fs::is_directory(dir, ec))
    return Status::Error(DisplayName(path) + ": cannot be written (the folder " + dir.string() +
                         " does not exist)");
#ifdef EDQUOT
  const bool quota = error == EDQUOT;
#else
  const bool quota = false;  // the Windows C runtime has no quota error
#endif
  // Causes that lie with the folder (its rights, its disk) name it.
  const bool folderCause = error == EACCES || error == EROFS || error == ENOSPC || quota;
  return Status::Error(DisplayName(path) + ": cannot be " + doing +
                       (folderCause ? " in " + dir.string() : std::string()) + " (" +
                       std::strerror(error) + ")");
}

Status WriteBlock(const fs::path& path, ByteView bytes) {
  return WriteBlock(path, bytes, SystemFiles());
}

Status WriteBlock(const fs::path& path, ByteView bytes, FileSystem& files) {
  const FolderLock lock(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  const fs::path temp = TemporaryFor(path);
  int error = files.WriteSynced(temp, bytes);
  if (error == 0) error = files.Rename(temp, path);
  if (error != 0) {
    (void)files.Remove(temp);
    return FileFailure(path, "written", error);
  }
  fs::path dir = path.parent_path();
  if (int synced = files.SyncFolder(dir.empty() ? fs::path(".") : dir); synced != 0)
    return FileFailure(path, "written", synced);
  return Status::Ok();
}

}  // namespace korvane
