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
  // Creates `path` as a new file, writes `bytes` and forces them to the disk before it
  // returns, so a rename that follows never makes a half-written file current. The file
  // is always a fresh one of our own: whatever was under that name (a leftover, or a
  // link planted to make us write somewhere else) is removed, never opened or followed.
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

// Holds an advisory lock on a folder for as long as it lives, so that two writers of one
// folder (two windows saving one name, a save and a history write, the tool beside the
// game) take their turns instead of interleaving their temporaries and renames. Every
// write and every clean-up of remains in this layer runs under it; a load takes it too,
// so it never reads half of somebody else's save. The folder itself is locked rather
// than a file in it: nothing is left behind, and a folder that cannot be written can
// still be locked for reading. A folder that cannot be opened is not locked; the
// operations that follow report why. A thread may take a lock it already holds.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& dir);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  std::filesystem::path key_;
  int fd_ = -1;
  bool nested_ = false;
};

}  // namespace korvane
