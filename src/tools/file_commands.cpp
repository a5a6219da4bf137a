// dump, compile and validate: the game files to text and back, and their checks.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ai/history.h"
#include "campaign/compiler.h"
#include "commands.h"
#include "files/blocks.h"
#include "files/game_files.h"
#include "files/layout_doc.h"
#include "files/text_form.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

// Dump texts of a full history run to a few megabytes; anything far beyond is not one.
constexpr std::size_t kMaxTextBytes = std::size_t{256} << 20;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kExitBadInput;
}

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// "Jena" and "Jena.ADX" (any letter case) both name the game record Jena.ADX.
fs::path GameFileOf(const std::string& base) {
  fs::path given(base);
  if (Lower(given.extension().string()) == ".adx") return given;
  return fs::path(base + ".ADX");
}

fs::path FolderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Reads a block for dump. Only a wrong size refuses: a file whose fields break their
// rules is still printed (with warnings), because dump -> edit -> compile is how such a
// file gets mended.
template <class T>
Status ReadForDump(const fs::path& path, const std::string& root, T& out) {
  FileBytes file;
  if (Status s = ReadFileBytes(path, StoredSize<T>(), file); !s) return s;
  std::string name = path.filename().string();
  if (file.truncated) return Status::Error(name + ": longer than " + ByteCount(StoredSize<T>()));
  std::vector<std::string> problems = BlockProblems<T>(ByteView(file.bytes), name, root);
  if (file.bytes.size() != StoredSize<T>()) return Status::Error(problems.front());
  for (const std::string& p : problems) std::fprintf(stderr, "warning: %s\n", p.c_str());
  ReadStored(ByteView(file.bytes), 0, out);
  return Status::Ok();
}

int DumpHistory(const fs::path& path) {
  FileBytes file;
  if (Status s = ReadFileBytes(path, StoredSize<TAI>(), file); !s) return Fail(s.message());
  // Only a file the game would read as a history is one.
  if (file.truncated || !IsHistorySize(file.bytes.size()))
    return Fail(path.filename().string() + ": " +
                (file.truncated ? "longer than " + ByteCount(StoredSize<TAI>())
                                : ByteCount(file.bytes.size())) +
                ", not a history (" + ByteCount(StoredSize<TAI>()) + " expected)");
  auto ai = std::make_unique<TAI>();
  ParseHistory(ByteView(file.bytes), *ai);
  Print(DumpHistoryText(*ai));
  return kExitOk;
}

template <class T>
Status WriteRecordFile(const fs::path& path, const T& record) {
  Bytes bytes(StoredSize<T>(), 0);
  WriteStored(MutableByteView(bytes), 0, record);
  if (Status s = WriteBlock(path, ByteView(bytes)); !s) return s;
  std::printf("wrote %s\n", path.string().c_str());
  return Status::Ok();
}

// A folder of authoring sources: the whole campaign.
int CompileFolder(const std::string& source, const std::string& outDir) {
  campaign::CompileReport report;
  Status status = campaign::CompileCampaign(source, outDir, report);
  for (const std::string& note : report.notes) std::fprintf(stderr, "note: %s\n", note.c_str());
  if (!status) return Fail(status.message());
  for (const std::string& path : report.written) std::printf("wrote %s\n", path.c_str());
  for (const std::string& line : report.summary) std::printf("%s\n", line.c_str());
  return kExitOk;
}

}  // namespace

int RunDump(const std::string& base) {
  if (Lower(fs::path(base).extension().string()) == ".his") return DumpHistory(base);
  fs::path adx = GameFileOf(base);
  // The pair an interrupted save left is not the game the player will load (the load
  // finishes the save first): say so, as validate does.
  if (HasInterruptedSave(adx))
    std::fprintf(stderr,
                 "warning: %s: a save was interrupted; loading it in the game finishes the save, "
                 "so this text may not be the game that loads\n",
                 adx.filename().string().c_str());
  auto game = std::make_unique<TGame>();
  if (Status s = ReadForDump(adx, "Game", *game); !s) return Fail(s.message());
  fs::path amx = MapPathFor(adx);
  std::unique_ptr<TMap> map;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(amx, ec))) {
    map = std::make_unique<TMap>();
    if (Status s = ReadForDump(amx, "Map", *map); !s) return Fail(s.message());
  }
  Print(DumpGameText(*game, map.get()));
  return kExitOk;
}

int RunCompile(const std::string& source, const std::string& outDir) {
  std::error_code ec;
  if (fs::is_directory(source, ec)) return CompileFolder(source, outDir);
  // Reading allocates its limit up front, so the limit is the file's own size.
  std::uintmax_t size = fs::file_size(source, ec);
  if (!ec && size > kMaxTextBytes)
    return Fail(source + ": longer than " + ByteCount(kMaxTextBytes));
  FileBytes file;
  if (Status s = ReadFileBytes(source, ec ? 0 : static_cast<std::size_t>(size), file); !s)
    return Fail(s.message());
  std::string text(file.bytes.begin(), file.bytes.end());

  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) return Fail(outDir + ": not a folder that can be written");
  std::string stem = fs::path(source).stem().string();
  fs::path out(outDir);

  if (IsHistoryText(text)) {
    auto ai = std::make_unique<TAI>();
    if (Status s = ParseHistoryText(text, source, *ai); !s) return Fail(s.message());
    if (Status s = CheckTextEnd(text, source); !s) return Fail(s.message());
    if (Status s = WriteRecordFile(out / (stem + ".his"), *ai); !s) return Fail(s.message());
    return kExitOk;
  }
  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  bool hasMap = false;
  if (Status s = ParseGameText(text, source, *game, *map, hasMap); !s) return Fail(s.message());
  // A text that parses may still be cut short at a line end; only a whole one compiles.
  if (Status s = CheckTextEnd(text, source); !s) return Fail(s.message());
  if (Status s = WriteRecordFile(out / (stem + ".ADX"), *game); !s) return Fail(s.message());
  if (hasMap) {
    if (Status s = WriteRecordFile(out / (stem + ".AMX"), *map); !s) return Fail(s.message());
  }
  return kExitOk;
}

int RunValidate(const std::string& base) {
  fs::path adx = GameFileOf(base);
  fs::path amx = MapPathFor(adx);
  fs::path connections = FindConnectionFile(FolderOf(adx));
  // A missing table is reported like any unreadable file, under the name it should have.
  if (connections.empty()) connections = FolderOf(adx) / kConnectionFileName;
  std::vector<std::string> problems = GameFileProblems(adx, amx, connections);
  if (problems.empty()) {
    std::printf("%s, %s, %s: ok\n", adx.filename().string().c_str(),
                amx.filename().string().c_str(), connections.filename().string().c_str());
    return kExitOk;
  }
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return kExitBadInput;
}

int RunLayout() {
  Print(StoredLayoutDocument());
  return kExitOk;
}

}  // namespace korvane::tool
