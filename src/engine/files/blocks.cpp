#include "files/blocks.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::string DisplayName(const fs::path& path) {
  return path.filename().string();
}

std::string OpenFailure(const fs::path& path, const char* doing) {
  std::string reason = errno != 0 ? std::strerror(errno) : "unknown error";
  return DisplayName(path) + ": cannot be " + doing + " (" + reason + ")";
}

}  // namespace

std::string ByteCount(std::size_t n) {
  std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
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
  if (fs::is_directory(path, ec)) return Status::Error(DisplayName(path) + ": is a folder");
  // One byte more than the limit tells an oversized file from one that fits exactly.
  out.bytes.resize(limit + 1);
  in.read(reinterpret_cast<char*>(out.bytes.data()), static_cast<std::streamsize>(limit + 1));
  if (in.bad()) return Status::Error(OpenFailure(path, "read"));
  auto got = static_cast<std::size_t>(in.gcount());
  out.truncated = got > limit;
  out.bytes.resize(got > limit ? limit : got);
  return Status::Ok();
}

std::size_t ReadBlock(const fs::path& path, MutableByteView target) {
  FileBytes file;
  if (!ReadFileBytes(path, target.size(), file)) return 0;
  std::copy(file.bytes.begin(), file.bytes.end(), target.begin());
  return file.bytes.size();
}

Status WriteBlock(const fs::path& path, ByteView bytes) {
  fs::path temp = path;
  temp += ".tmp";
  {
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Error(OpenFailure(path, "written"));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return Status::Error(OpenFailure(path, "written"));
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Status::Error(DisplayName(path) + ": cannot be written (" + ec.message() + ")");
  }
  return Status::Ok();
}

}  // namespace korvane
