// Whole-file blocks: reading, checking and writing the three images that make up a
// scenario or saved game (the game record, the map, the connection table).
//
// Loading is split in two so that it can be driven from bytes alone (tests, fuzzers):
// ParseBlock turns bytes into a record or a one-line refusal, and only the file-level
// loaders touch the disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/byte_layout.h"

namespace korvane {

// The outcome of a file operation: success, or one line for the player.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }
  bool ok() const { return message_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : message_(std::move(message)) {
    if (message_.empty()) message_ = "failed";
  }
  std::string message_;
};

// Reads up to `limit` bytes of a file. A file longer than that is reported by
// `truncated`, so callers can tell an oversized file from one that fits.
struct FileBytes {
  Bytes bytes;
  bool truncated = false;
};
// Only a regular file is read: a folder, a FIFO or a device is refused at once.
Status ReadFileBytes(const std::filesystem::path& path, std::size_t limit, FileBytes& out);

// Copies as much of the file as fits into the start of `target` and returns the number
// of bytes copied (0 for a missing file); the rest of `target` is left as it was.
std::size_t ReadBlock(const std::filesystem::path& path, MutableByteView target);

class FileSystem;

// Writes `bytes` as the whole file, through a temporary file of its own (TemporaryFor)
// that is synced and then renamed into place, so a crash never leaves a half-written
// file under the real name. The temporary is removed when the write fails. The write
// holds the folder's lock (FolderLock), so two writers of one file take turns.
Status WriteBlock(const std::filesystem::path& path, ByteView bytes);
Status WriteBlock(const std::filesystem::path& path, ByteView bytes, FileSystem& files);

// A new name for a temporary of `path` in its folder: "<name>.<process>-<count>.tmp",
// never the same twice in one run, so two writers never share one. A killed write can
// leave one behind.
std::filesystem::path TemporaryFor(const std::filesystem::path& path);

// Removes the temporaries that killed writes of `path` left (every writer's, and the
// "<name>.tmp" of older versions), under the folder's lock, so a live write is never
// robbed of its temporary.
void RemoveStaleTemporaries(const std::filesystem::path& path, FileSystem& files);

// "<name>: cannot be <doing> (<the system's reason>)".
Status FileFailure(const std::filesystem::path& path, const char* doing, int error);

// "3 bytes" / "158,702 bytes": sizes as a player reads them.
std::string ByteCount(std::size_t n);

// Every problem of a stored block, as "<file>: <where> <what>" lines: its size first,
// then each field that breaks its rules. Empty when the block is sound.
template <class T>
std::vector<std::string> BlockProblems(ByteView bytes, const std::string& fileName,
                                       const std::string& root, std::size_t limit = 50) {
  std::vector<std::string> lines;
  constexpr std::size_t size = StoredSize<T>();
  if (bytes.size() != size) {
    lines.push_back(fileName + ": " + ByteCount(bytes.size()) + ", expected " + ByteCount(size));
    return lines;
  }
  ProblemList problems;
  problems.limit = limit;
  CheckStoredAny<T>(bytes, root, problems);
  for (const auto& p : problems.items) lines.push_back(fileName + ": " + p.where + " " + p.what);
  if (problems.total > problems.items.size())
    lines.push_back(fileName + ": and " + std::to_string(problems.total - problems.items.size()) +
                    " more problems");
  return lines;
}

// Decodes a block that must hold exactly one `T`; refuses with the first problem found.
// `out` is written only when the block is sound.
template <class T>
Status ParseBlock(ByteView bytes, const std::string& fileName, const std::string& root, T& out) {
  std::vector<std::string> problems = BlockProblems<T>(bytes, fileName, root, 1);
  if (!problems.empty()) return Status::Error(problems.front());
  ReadStored(bytes, 0, out);
  return Status::Ok();
}

}  // namespace korvane
