// A file system that does what the real one does until a chosen step, and there fails
// the way a disk or a process does: an error the caller sees, a full disk that took half
// the bytes, or the process dying (nothing after that step reaches the disk at all).
#pragma once

#include <cerrno>
#include <fstream>

#include "files/file_system.h"

namespace korvane::testing {

enum class Fault { kError, kDiskFull, kDeath };

inline const char* FaultName(Fault f) {
  switch (f) {
    case Fault::kError:
      return "error";
    case Fault::kDiskFull:
      return "disk full";
    case Fault::kDeath:
      return "death";
  }
  return "";
}

class FaultyFiles final : public FileSystem {
 public:
  // `failAt` counts the operations that change the disk from 1; 0 never fails.
  FaultyFiles(int failAt, Fault fault) : failAt_(failAt), fault_(fault) {}

  int steps() const { return steps_; }

  int WriteSynced(const std::filesystem::path& path, ByteView bytes) override {
    const bool wasDead = dead_;
    if (!Strikes()) return real_.WriteSynced(path, bytes);
    if (wasDead || fault_ == Fault::kError) return EIO;
    // A full disk, and a death in the middle of a write, leave part of the file behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size() / 2));
    return fault_ == Fault::kDiskFull ? ENOSPC : EIO;
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Strikes() ? EACCES : real_.Rename(from, to);
  }
  int SyncFolder(const std::filesystem::path& dir) override {
    return Strikes() ? EIO : real_.SyncFolder(dir);
  }
  int Remove(const std::filesystem::path& path) override {
    return Strikes() ? EACCES : real_.Remove(path);
  }
  bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }

 private:
  // Whether this step fails: the chosen one, and after a death every one after it.
  bool Strikes() {
    ++steps_;
    if (dead_) return true;
    if (failAt_ == 0 || steps_ < failAt_) return false;
    if (steps_ == failAt_) {
      if (fault_ == Fault::kDeath) dead_ = true;
      return true;
    }
    return false;
  }

  FileSystem& real_ = SystemFiles();
  int failAt_;
  Fault fault_;
  bool dead_ = false;
  int steps_ = 0;
};

}  // namespace korvane::testing
