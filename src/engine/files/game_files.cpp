#include "files/game_files.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstring>
#include <system_error>

#include "files/file_system.h"
#include "files/game_checks.h"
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

// The game record's own checks come after its ranges: a name or a date is judged only
// once every field is known to be in range.
Status ReadGameRecord(const fs::path& path, TGame& out) {
  FileBytes file;
  if (Status s = ReadFileBytes(path, StoredSize<TGame>(), file); !s) return s;
  if (file.truncated)
    return Status::Error(path.filename().string() + ": longer than " +
                         ByteCount(StoredSize<TGame>()));
  return ParseGameRecord(ByteView(file.bytes), path.filename().string(), out);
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
  if constexpr (std::same_as<T, TGame>) {
    if (!found.empty()) return;
    auto game = std::make_unique<TGame>();
    ReadStored(ByteView(file.bytes), 0, *game);
    ProblemList meaning;
    CheckGameMeaning(*game, root, meaning);
    for (const auto& p : meaning.items)
      lines.push_back(path.filename().string() + ": " + p.where + " " + p.what);
  }
}

fs::path FolderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// A save writes the new record and map beside the old ones under these names, and marks
// the moment both are whole on the disk with the third.
fs::path NewFileFor(const fs::path& path) {
  fs::path next = path;
  next += ".new";
  return next;
}

fs::path SaveMarkFor(const fs::path& adx) {
  fs::path mark = adx;
  mark += ".saving";
  return mark;
}

Status NotFinished(const fs::path& adx, int error) {
  return Status::Error(adx.filename().string() + ": an interrupted save could not be finished (" +
                       std::strerror(error) + ")");
}

// Replaces the record and the map together. Both new files are written under their ".new"
// names and synced; only then is the mark written, and only after the mark are they
// renamed over the old pair. So at every instant the disk holds either the old pair with
// no mark (a load removes the leftovers) or the whole new pair and a mark (a load finishes
// the renames): never a new record beside an old map.
Status WritePair(const fs::path& adx, ByteView game, ByteView map, FileSystem& files) {
  if (Status s = FinishInterruptedSave(adx, files); !s) return s;
  const fs::path amx = MapPathFor(adx);
  const fs::path dir = FolderOf(adx);
  const fs::path mark = SaveMarkFor(adx);
  auto abandon = [&](const fs::path& shown, int error) {
    (void)files.Remove(NewFileFor(adx));
    (void)files.Remove(NewFileFor(amx));
    return FileFailure(shown, "written", error);
  };
  if (int e = files.WriteSynced(NewFileFor(adx), game); e != 0) return abandon(adx, e);
  if (int e = files.WriteSynced(NewFileFor(amx), map); e != 0) return abandon(amx, e);
  if (int e = files.SyncFolder(dir); e != 0) return abandon(adx, e);
  // A mark that may be on the disk must go before the new files do: a mark beside one
  // new file would make a load finish half a save.
  auto withdraw = [&](int error) {
    if (files.Remove(mark) != 0 || files.SyncFolder(dir) != 0)
      return FileFailure(adx, "written", error);
    return abandon(adx, error);
  };
  if (int e = files.WriteSynced(mark, {}); e != 0) return withdraw(e);
  if (int e = files.SyncFolder(dir); e != 0) return withdraw(e);
  if (int e = files.Rename(NewFileFor(adx), adx); e != 0) return withdraw(e);
  if (int e = files.Rename(NewFileFor(amx), amx); e != 0)
    return Status::Error(FileFailure(amx, "written", e).message() +
                         "; loading the game finishes the save");
  // The pair is current; a mark left behind by a failure below only costs the next load
  // a look for new files that are no longer there.
  if (files.SyncFolder(dir) == 0) (void)files.Remove(mark);
  return Status::Ok();
}

// Replaces the campaign's three blocks at once, after everything was read and checked.
void Commit(Campaign& c, const GameBlocks& blocks) {
  c.Game = blocks.Game;
  c.Map = blocks.Map;
  c.Connections = blocks.Connections;
}

Status LoadFromPaths(Campaign& c, const fs::path& adx, const fs::path& amx) {
  if (Status s = FinishInterruptedSave(adx, SystemFiles()); !s) return s;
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

Status WriteThreeBlocks(const Campaign& c, const fs::path& adx, const fs::path& connections,
                        FileSystem& files) {
  Bytes game(StoredSize<TGame>());
  WriteStored(MutableByteView(game), 0, c.Game);
  Bytes map(StoredSize<TMap>());
  WriteStored(MutableByteView(map), 0, c.Map);
  Bytes links(StoredSize<TConnections>());
  WriteStored(MutableByteView(links), 0, c.Connections);
  if (Status s = WritePair(adx, ByteView(game), ByteView(map), files); !s) return s;
  // The connection table never changes, so it is made current on its own.
  return WriteBlock(connections, ByteView(links), files);
}

// The connection table written beside a save: the existing file whatever its letter
// case, else a new one under `spelling`.
fs::path ConnectionFileToWrite(const fs::path& dir, const char* spelling) {
  fs::path existing = FindConnectionFile(dir);
  return existing.empty() ? dir / spelling : existing;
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

Status ParseGameRecord(ByteView bytes, const std::string& fileName, TGame& out) {
  if (Status s = ParseBlock(bytes, fileName, "", out); !s) return s;
  ProblemList problems;
  problems.limit = 1;
  CheckGameMeaning(out, "", problems);
  if (problems.empty()) return Status::Ok();
  return Status::Error(fileName + ": " + problems.items.front().where + " " +
                       problems.items.front().what);
}

Status FinishInterruptedSave(const fs::path& adx, FileSystem& files) {
  const fs::path amx = MapPathFor(adx);
  const fs::path dir = FolderOf(adx);
  if (!files.Exists(SaveMarkFor(adx))) {
    // Without the mark the old pair was never touched: what lies beside it is the debris
    // of a save that died before its mark, or of a killed write (the connection table's
    // too, in both spellings a save uses). Removing it is a courtesy, so a folder that
    // cannot be written keeps it.
    for (const fs::path& stale :
         {NewFileFor(adx), NewFileFor(amx), TemporaryFor(adx), TemporaryFor(amx),
          TemporaryFor(dir / "cnxn.ACX"), TemporaryFor(dir / "cnxn.acx")})
      if (files.Exists(stale)) (void)files.Remove(stale);
    return Status::Ok();
  }
  for (const fs::path& file : {adx, amx}) {
    if (!files.Exists(NewFileFor(file))) continue;  // renamed before the interruption
    if (int e = files.Rename(NewFileFor(file), file); e != 0) return NotFinished(adx, e);
  }
  if (int e = files.SyncFolder(dir); e != 0) return NotFinished(adx, e);
  if (int e = files.Remove(SaveMarkFor(adx)); e != 0) return NotFinished(adx, e);
  return Status::Ok();
}

bool HasInterruptedSave(const fs::path& adx) {
  return SystemFiles().Exists(SaveMarkFor(adx));
}

Status ReadGameBlocks(const fs::path& adx, const fs::path& amx, const fs::path& connections,
                      GameBlocks& out) {
  if (Status s = ReadGameRecord(adx, out.Game); !s) return s;
  if (Status s = ReadCheckedBlock(amx, "Map", out.Map); !s) return s;
  return ReadCheckedBlock(connections, "Connections", out.Connections);
}

std::vector<std::string> GameFileProblems(const fs::path& adx, const fs::path& amx,
                                          const fs::path& connections) {
  std::vector<std::string> lines;
  if (HasInterruptedSave(adx))
    lines.push_back(adx.filename().string() + ": a save was interrupted (" +
                    SaveMarkFor(adx).filename().string() +
                    " is beside it); loading it in the game finishes the save");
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
  if (chosen.empty()) return Status::Error("no game file was chosen");
  fs::path adx = CutName(chosen);
  if (Status s = LoadFromPaths(c, adx, MapPathFor(adx)); !s) return s;
  ResetForNewGame(c, 1);
  return Status::Ok();
}

Status LoadSavedGame(Campaign& c, const fs::path& chosen) {
  if (chosen.empty()) return Status::Error("no game file was chosen");
  fs::path adx = CutName(chosen);
  return LoadFromPaths(c, adx, MapPathFor(adx));
}

Status SaveGame(Campaign& c, const fs::path& chosen, FileSystem& files) {
  fs::path base = SaveBaseFor(chosen);
  MarkForSave(c);
  fs::path adx = base;
  adx += ".ADX";
  // The connection table goes beside the save, so a saved game's folder is complete.
  return WriteThreeBlocks(c, adx, ConnectionFileToWrite(FolderOf(adx), "cnxn.acx"), files);
}

Status AutoSaveGame(Campaign& c, const fs::path& dir, FileSystem& files) {
  MarkForSave(c);
  return WriteThreeBlocks(c, dir / "Autosave.ADX", ConnectionFileToWrite(dir, kConnectionFileName),
                          files);
}

}  // namespace korvane
