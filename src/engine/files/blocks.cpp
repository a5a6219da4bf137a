/*
 * Reads files up to a size limit and replaces them by way of a temporary file, reporting failures
 * as a Status that names the file without its folder. WriteBlock writes the temporary, renames it
 * over the target and then syncs the folder, in that order, so a failure before the rename leaves
 * the target untouched.
 */
#include "files/blocks.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "files/file_system.h"
#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::string DisplayName(const fs::path& path) {
  return path.filename().string();
}

std::string OpenFailure(const fs::path& path, const char* doing) {
  // Relies on the caller having set errno to 0 before the attempt; otherwise an older, unrelated
  // error could be given as the reason.
  std::string reason = errno != 0 ? std::strerror(errno) : "unknown error";
  return DisplayName(path) + ": cannot be " + doing + " (" + reason + ")";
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

Status ReadFileBytes(const fs::path& path, std::size_t limit, FileBytes& out) {
  out = {};
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Error(OpenFailure(path, "opened"));
  std::error_code ec;
  // Some systems let a folder be opened as a stream, so a successful open is not enough.
  if (fs::is_directory(path, ec)) return Status::Error(DisplayName(path) + ": is a folder");
  // One byte more than the limit tells an oversized file from one that fits exactly.
  out.bytes.resize(limit + 1);
  in.read(reinterpret_cast<char*>(out.bytes.data()), static_cast<std::streamsize>(limit + 1));
  // A file shorter than the request sets the end and fail flags, which is normal here, so only
  // bad() counts as an error. With a limit of 100, a file of 150 bytes yields 101 read, 100 kept
  // and truncated set.
  if (in.bad()) return Status::Error(OpenFailure(path, "read"));
  auto got = static_cast<std::size_t>(in.gcount());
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

// Appends to the whole name, so "a.dat" becomes "a.dat.tmp" in the same folder and the rename does
// not cross file systems.
fs::path TemporaryFor(const fs::path& path) {
  fs::path temp = path;
  temp += ".tmp";
  return temp;
}

Status FileFailure(const fs::path& path, const char* doing, int error) {
  return Status::Error(DisplayName(path) + ": cannot be " + doing + " (" + std::strerror(error) +
                       ")");
}

Status WriteBlock(const fs::path& path, ByteView bytes) {
  return WriteBlock(path, bytes, SystemFiles());
}

Status WriteBlock(const fs::path& path, ByteView bytes, FileSystem& files) {
  const fs::path temp = TemporaryFor(path);
  int error = files.WriteSynced(temp, bytes);
  if (error == 0) error = files.Rename(temp, path);
  if (error != 0) {
    (void)files.Remove(temp);
    return FileFailure(path, "written", error);
  }
  fs::path dir = path.parent_path();
  // A bare file name has an empty parent, which stands for the current folder. An error here is
  // reported although the new file is already in place.
  if (int synced = files.SyncFolder(dir.empty() ? fs::path(".") : dir); synced != 0)
    return FileFailure(path, "written", synced);
  return Status::Ok();
}

}  // namespace korvane
