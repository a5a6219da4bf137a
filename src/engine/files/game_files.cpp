#include "files/game_files.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Only the folders the caller gave: the process's working directory is not searched
// unless it is one of them.
const std::vector<fs::path>& SearchDirs(const Campaign& c) {
  return c.DataDirs;
}

// Reads one block of type T from `path`: the whole file, which must be exactly the
// block's size, checked field by field.
template <class T>
Status ReadCheckedBlock(const fs::path& path, const std::string& root, T& out) {
  FileBytes file;
  if (Status s = ReadFileBytes(path, StoredSize<T>(), file); !s) return s;
  if (file.truncated)
    return Status::Error(path.filename().string() + ": longer than " + ByteCount(StoredSize<T>()));
  return ParseBlock(ByteView(file.bytes), path.filename().string(), root, out);
}

template <class T>
void CollectProblems(const fs::path& path, const std::string& root,
                     std::vector<std::string>& lines) {
  FileBytes file;
  if (Status s = ReadFileBytes(path, StoredSize<T>(), file); !s) {
    lines.push_back(s.message());
    return;
  }
  if (file.truncated) {
    lines.push_back(path.filename().string() + ": longer than " + ByteCount(StoredSize<T>()));
    return;
  }
  auto found = BlockProblems<T>(ByteView(file.bytes), path.filename().string(), root);
  lines.insert(lines.end(), found.begin(), found.end());
}

// Replaces the campaign's three blocks at once, after everything was read and checked.
void Commit(Campaign& c, const GameBlocks& blocks) {
  c.Game = blocks.Game;
  c.Map = blocks.Map;
  c.Connections = blocks.Connections;
}

Status LoadFromPaths(Campaign& c, const fs::path& adx, const fs::path& amx) {
  fs::path connections = ConnectionFileFor(c, adx);
  if (connections.empty())
    return Status::Error(std::string(kConnectionFileName) + ": not found beside " +
                         adx.filename().string() + " or in the game's data folders");
  auto blocks = std::make_unique<GameBlocks>();
  if (Status s = ReadGameBlocks(adx, amx, connections, *blocks); !s) return s;
  Commit(c, *blocks);
  return Status::Ok();
}

// What starting a scenario (or an edited one) resets, whatever the file held.
void ResetForNewGame(Campaign& c, Word scenarioNbr) {
  c.Game.DayNbr = 0;
  c.Game.TurnNbr = 0;
  c.Game.ScenarioNbr = scenarioNbr;
  c.Game.StartX = 1;
  c.Game.EndX = kMapColumns;
  c.Game.StartY = 1;
  c.Game.EndY = kMapRows;
  c.Game.ScenarioName = c.ScenarioFile;  // cut to the record's 79 characters
}

// The flags every save writes: a saved game is never "editable", and a network game
// remembers which side was played on the hosting machine.
void MarkForSave(Campaign& c) {
  c.Game.Editable = false;
  c.Game.Sides[1].IAmHost = false;
  c.Game.Sides[2].IAmHost = false;
  if (c.PlayerSide >= 1 && c.PlayerSide <= kSides) c.Game.Sides[c.PlayerSide].IAmHost = c.IsHost;
}

Status WriteThreeBlocks(const Campaign& c, const fs::path& adx, const fs::path& amx,
                        const fs::path& connections) {
  Bytes game(StoredSize<TGame>());
  WriteStored(MutableByteView(game), 0, c.Game);
  Bytes map(StoredSize<TMap>());
  WriteStored(MutableByteView(map), 0, c.Map);
  Bytes links(StoredSize<TConnections>());
  WriteStored(MutableByteView(links), 0, c.Connections);
  if (Status s = WriteBlock(adx, ByteView(game)); !s) return s;
  if (Status s = WriteBlock(amx, ByteView(map)); !s) return s;
  return WriteBlock(connections, ByteView(links));
}

// The connection table written beside a save: the existing file whatever its letter
// case, else a new one under `spelling`.
fs::path ConnectionFileToWrite(const fs::path& dir, const char* spelling) {
  fs::path existing = FindConnectionFile(dir);
  return existing.empty() ? dir / spelling : existing;
}

fs::path FolderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

}  // namespace

Word ScenarioNumberOf(const std::string& base) {
  if (base == "Jena") return 1;
  if (base == "1806") return 2;
  if (base == "Vellma") return 3;
  return 1;
}

fs::path FindConnectionFile(const fs::path& dir) {
  std::error_code ec;
  fs::path exact = dir / kConnectionFileName;
  if (fs::is_regular_file(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNameIgnoringCase(it->path().filename().string(), kConnectionFileName) &&
        it->is_regular_file(ec))
      return it->path();
  }
  return {};
}

fs::path ConnectionFileFor(const Campaign& c, const fs::path& adx) {
  if (fs::path beside = FindConnectionFile(FolderOf(adx)); !beside.empty()) return beside;
  for (const fs::path& dir : SearchDirs(c))
    if (fs::path found = FindConnectionFile(dir); !found.empty()) return found;
  return {};
}

fs::path MapPathFor(const fs::path& adx) {
  std::string name = adx.filename().string();
  name = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "AMX";
  return adx.parent_path() / name;
}

fs::path CutName(const fs::path& chosen) {
  std::string name = chosen.filename().string();
  if (name.size() <= kMaxNameLength) return chosen;
  return chosen.parent_path() / name.substr(0, kMaxNameLength);
}

fs::path SaveBaseFor(const fs::path& chosen) {
  fs::path cut = CutName(chosen);
  std::string name = cut.filename().string();
  if (cut.has_extension()) {
    // Removing four characters from a name shorter than that would leave nothing (or
    // eat into the name itself for "a.b"); such a name keeps its stem instead.
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : cut.stem().string();
    if (name.empty()) name = cut.stem().string();
  }
  return cut.parent_path() / name;
}

Status ReadGameBlocks(const fs::path& adx, const fs::path& amx, const fs::path& connections,
                      GameBlocks& out) {
  if (Status s = ReadCheckedBlock(adx, "", out.Game); !s) return s;
  if (Status s = ReadCheckedBlock(amx, "Map", out.Map); !s) return s;
  return ReadCheckedBlock(connections, "Connections", out.Connections);
}

std::vector<std::string> GameFileProblems(const fs::path& adx, const fs::path& amx,
                                          const fs::path& connections) {
  std::vector<std::string> lines;
  CollectProblems<TGame>(adx, "", lines);
  CollectProblems<TMap>(amx, "Map", lines);
  CollectProblems<TConnections>(connections, "Connections", lines);
  return lines;
}

Status LoadScenario(Campaign& c, const std::string& base) {
  std::error_code ec;
  for (const fs::path& dir : SearchDirs(c)) {
    fs::path adx = dir / (base + ".ADX");
    if (!fs::is_regular_file(adx, ec)) continue;
    if (Status s = LoadFromPaths(c, adx, dir / (base + ".AMX")); !s) return s;
    c.ScenarioFile = base;
    ResetForNewGame(c, ScenarioNumberOf(base));
    return Status::Ok();
  }
  return Status::Error(base + ".ADX: not found in the game's data folders");
}

Status LoadEditedGame(Campaign& c, const fs::path& chosen) {
  fs::path adx = CutName(chosen);
  if (Status s = LoadFromPaths(c, adx, MapPathFor(adx)); !s) return s;
  ResetForNewGame(c, 1);
  return Status::Ok();
}

Status LoadSavedGame(Campaign& c, const fs::path& chosen) {
  fs::path adx = CutName(chosen);
  return LoadFromPaths(c, adx, MapPathFor(adx));
}

Status SaveGame(Campaign& c, const fs::path& chosen) {
  fs::path base = SaveBaseFor(chosen);
  MarkForSave(c);
  fs::path adx = base;
  adx += ".ADX";
  fs::path amx = base;
  amx += ".AMX";
  // The connection table goes beside the save, so a saved game's folder is complete.
  return WriteThreeBlocks(c, adx, amx, ConnectionFileToWrite(FolderOf(adx), "cnxn.acx"));
}

Status AutoSaveGame(Campaign& c, const fs::path& dir) {
  MarkForSave(c);
  return WriteThreeBlocks(c, dir / "Autosave.ADX", dir / "Autosave.AMX",
                          ConnectionFileToWrite(dir, kConnectionFileName));
}

}  // namespace korvane
