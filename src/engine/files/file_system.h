// The few disk operations a save is made of, behind one interface, so that a test can
// make any one of them fail (a write that stops half way, a refused rename, a full disk,
// the process dying at that instant) and check that what is left on disk still loads.
#pragma once

#include <filesystem>

#include "files/blocks.h"

namespace korvane {

// Each operation returns 0 on success or the system's error number (errno), so the
// caller can name the file the player knows rather than a temporary one.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates or truncates `path`, writes `bytes` and forces them to the disk before it
  // returns, so a rename that follows never makes a half-written file current.
  virtual int WriteSynced(const std::filesystem::path& path, ByteView bytes) = 0;
  // Makes `from` current under the name `to` in one step, replacing what was there.
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Forces a folder's entries (files created, renamed or removed in it) to the disk.
  virtual int SyncFolder(const std::filesystem::path& dir) = 0;
  // Removes a file; a file that is not there is no error.
  virtual int Remove(const std::filesystem::path& path) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
};

// The machine's own file system.
FileSystem& SystemFiles();

}  // namespace korvane
