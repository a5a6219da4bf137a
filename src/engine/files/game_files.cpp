#include "files/game_files.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "files/file_system.h"
#include "files/game_checks.h"
#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
  return name.size() >= end.size() &&
         SameNameIgnoringCase(name.substr(name.size() - end.size()), end);
}

// One file of a save: the record, the map or a companion (`suffix` names which).
struct SaveMember {
  fs::path path;
  std::string suffix;
  Bytes bytes;
};

// Only the folders the caller gave: the process's working directory is not searched
// unless it is one of them.
const std::vector<fs::path>& SearchDirs(const Campaign& c) {
  return c.DataDirs;
}

// "a, b or c": every folder searched, so a player can see where the game looked.
std::string FolderList(const std::vector<fs::path>& dirs) {
  if (dirs.empty()) return "no folder (none is set)";
  std::string list;
  for (std::size_t i = 0; i < dirs.size(); ++i)
    list += (i == 0 ? "" : i + 1 == dirs.size() ? " or " : ", ") + dirs[i].string();
  return list;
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

// A save writes its new files beside the old ones under these names, and marks the
// moment all of them are whole on the disk with the third.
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

// The mark names the companions that belong to the save it marks, one suffix a line, so
// finishing an interrupted save knows which companions of the old pair to drop.
Bytes MarkContents(const std::vector<SaveMember>& members) {
  std::string text;
  for (const SaveMember& m : members)
    if (!m.suffix.empty()) text += m.suffix + "\n";
  return Bytes(text.begin(), text.end());
}

bool MarkNames(const fs::path& mark, const std::string& suffix) {
  FileBytes file;
  if (!ReadFileBytes(mark, 4096, file)) return false;
  const std::string text(file.bytes.begin(), file.bytes.end());
  return text.find(suffix + "\n") == 0 || text.find("\n" + suffix + "\n") != std::string::npos;
}

// Replaces the record, the map and the companions together. All new files are written
// under their ".new" names and synced; only then is the mark written, and only after the
// mark are they renamed over the old ones and the companions this save has not removed.
// So at every instant the disk holds either the old set with no mark (a load removes the
// leftovers) or the whole new set and a mark (a load finishes the renames): never a new
// record beside an old map, nor an old save's seed beside a new record. The folder's lock
// is held throughout, so the fixed ".new" names are this save's alone.
Status WriteSaveSet(const fs::path& adx, const std::vector<SaveMember>& members,
                    FileSystem& files) {
  const fs::path dir = FolderOf(adx);
  const FolderLock lock(dir);
  if (Status s = FinishInterruptedSave(adx, files); !s) return s;
  const fs::path mark = SaveMarkFor(adx);
  auto abandon = [&](const fs::path& shown, int error) {
    for (const SaveMember& m : members) (void)files.Remove(NewFileFor(m.path));
    return FileFailure(shown, "written", error);
  };
  for (const SaveMember& m : members)
    if (int e = files.WriteSynced(NewFileFor(m.path), ByteView(m.bytes)); e != 0)
      return abandon(m.path, e);
  if (int e = files.SyncFolder(dir); e != 0) return abandon(adx, e);
  // A mark that may be on the disk must go before the new files do: a mark beside one
  // new file would make a load finish half a save.
  auto withdraw = [&](int error) {
    if (files.Remove(mark) != 0 || files.SyncFolder(dir) != 0)
      return FileFailure(adx, "written", error);
    return abandon(adx, error);
  };
  const Bytes markBytes = MarkContents(members);
  if (int e = files.WriteSynced(mark, ByteView(markBytes)); e != 0) return withdraw(e);
  if (int e = files.SyncFolder(dir); e != 0) return withdraw(e);
  if (int e = files.Rename(NewFileFor(members.front().path), members.front().path); e != 0)
    return withdraw(e);
  // From here on the save is decided: a failure leaves the rest to the next load.
  for (std::size_t i = 1; i < members.size(); ++i)
    if (int e = files.Rename(NewFileFor(members[i].path), members[i].path); e != 0)
      return Status::Error(FileFailure(members[i].path, "written", e).message() +
                           "; loading the game finishes the save");
  for (const char* suffix : kSaveCompanions) {
    const bool written = std::any_of(members.begin(), members.end(),
                                     [&](const SaveMember& m) { return m.suffix == suffix; });
    if (!written) (void)files.Remove(CompanionPathFor(adx, suffix));
  }
  // The set is current; a mark left behind by a failure below only costs the next load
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
  const FolderLock lock(FolderOf(adx));
  if (Status s = FinishInterruptedSave(adx, SystemFiles()); !s) return s;
  fs::path connections = ConnectionFileFor(c, adx);
  if (connections.empty())
    return Status::Error(std::string(kConnectionFileName) + ": not found beside " +
                         adx.filename().string() + " or in " + FolderList(SearchDirs(c)));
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
  c.Game.ScenarioName = FitToField(c.ScenarioFile, kMaxNameLength);
}

// The flags every save writes: a saved game is never "editable", and a network game
// remembers which side was played on the hosting machine.
void MarkForSave(Campaign& c) {
  c.Game.Editable = false;
  c.Game.Sides[1].IAmHost = false;
  c.Game.Sides[2].IAmHost = false;
  if (c.PlayerSide >= 1 && c.PlayerSide <= kSides) c.Game.Sides[c.PlayerSide].IAmHost = c.IsHost;
}

// Whether the first connection table of the data folders (other than `dir`, where the save
// goes) holds exactly `links`.
bool SameAsShipped(const Campaign& c, ByteView links, const fs::path& dir) {
  std::error_code ec;
  for (const fs::path& folder : SearchDirs(c)) {
    if (fs::equivalent(folder, dir, ec)) continue;
    const fs::path shipped = FindConnectionFile(folder);
    if (shipped.empty()) continue;
    FileBytes file;
    if (!ReadFileBytes(shipped, links.size(), file) || file.truncated) return false;
    return std::equal(file.bytes.begin(), file.bytes.end(), links.begin(), links.end());
  }
  return false;
}

Status WriteThreeBlocks(const Campaign& c, const fs::path& adx, const fs::path& connections,
                        std::span<const SaveCompanion> extra, FileSystem& files) {
  std::vector<SaveMember> members(2);
  members[0].path = adx;
  members[0].bytes.resize(StoredSize<TGame>());
  WriteStored(MutableByteView(members[0].bytes), 0, c.Game);
  members[1].path = MapPathFor(adx);
  members[1].bytes.resize(StoredSize<TMap>());
  WriteStored(MutableByteView(members[1].bytes), 0, c.Map);
  members.push_back({CompanionPathFor(adx, kSeedCompanion), kSeedCompanion, SeedText(c.RandSeed)});
  for (const SaveCompanion& companion : extra)
    members.push_back({CompanionPathFor(adx, companion.suffix), companion.suffix, companion.bytes});
  Bytes links(StoredSize<TConnections>());
  WriteStored(MutableByteView(links), 0, c.Connections);
  const FolderLock lock(FolderOf(adx));
  if (Status s = WriteSaveSet(adx, members, files); !s) return s;
  // The connection table is static data: a save whose table is the shipped one finds it
  // in the data folders when it is loaded (where the caller says every load searches
  // them), so it is written beside the save only when it differs, or when a table already
  // lies there (a load would read that one first).
  if (c.ConnectionsFromDataDirs && !files.Exists(connections) &&
      SameAsShipped(c, ByteView(links), FolderOf(adx)))
    return Status::Ok();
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

// Whatever stands under the name counts (a FIFO or a folder too), so that the reader
// says what it is instead of the table being "not found".
fs::path FindConnectionFile(const fs::path& dir) {
  std::error_code ec;
  fs::path exact = dir / kConnectionFileName;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNameIgnoringCase(it->path().filename().string(), kConnectionFileName))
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
  fs::path amx = SaveBaseFor(adx);
  amx += ".AMX";
  return amx;
}

fs::path SaveBaseFor(const fs::path& chosen) {
  const std::string name = chosen.filename().string();
  if (name.size() > 4 && (EndsWithIgnoringCase(name, ".adx") || EndsWithIgnoringCase(name, ".amx")))
    return chosen.parent_path() / name.substr(0, name.size() - 4);
  return chosen;
}

fs::path CompanionPathFor(const fs::path& adx, std::string_view suffix) {
  fs::path companion = SaveBaseFor(adx);
  companion += ".";
  companion += std::string(suffix);
  return companion;
}

std::string FitToField(const std::string& name, std::size_t capacity) {
  if (name.size() <= capacity) return name;
  std::size_t cut = capacity;
  // Back off over continuation bytes (10xxxxxx) to the start of the character that does
  // not fit whole.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

Bytes SeedText(std::uint32_t seed) {
  const std::string text = std::to_string(seed) + "\n";
  return Bytes(text.begin(), text.end());
}

Status ReadSavedSeed(const fs::path& adx, std::optional<std::uint32_t>& seed) {
  seed.reset();
  const fs::path path = CompanionPathFor(adx, kSeedCompanion);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return Status::Ok();
  FileBytes file;
  if (Status s = ReadFileBytes(path, 32, file); !s) return s;
  std::string text(file.bytes.begin(), file.bytes.end());
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::uint64_t value = 0;
  bool sound = !file.truncated && !text.empty() && text.size() <= 10;
  for (char ch : text) {
    if (ch < '0' || ch > '9') sound = false;
    value = value * 10 + static_cast<unsigned>(ch - '0');
  }
  if (!sound || value > 0xFFFFFFFFull)
    return Status::Error(path.filename().string() +
                         ": not a generator seed (one number 0..4294967295 expected)");
  seed = static_cast<std::uint32_t>(value);
  return Status::Ok();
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
  const FolderLock lock(dir);
  std::vector<fs::path> members = {adx, amx};
  for (const char* suffix : kSaveCompanions) members.push_back(CompanionPathFor(adx, suffix));
  const fs::path mark = SaveMarkFor(adx);
  if (!files.Exists(mark)) {
    // Without the mark the old set was never touched: what lies beside it is the debris
    // of a save that died before its mark, or of a killed write (the connection table's
    // too, whatever its letter case). Removing it is a courtesy, so a folder that cannot
    // be written keeps it.
    for (const fs::path& member : members) {
      if (files.Exists(NewFileFor(member))) (void)files.Remove(NewFileFor(member));
      RemoveStaleTemporaries(member, files);
    }
    if (fs::path table = FindConnectionFile(dir); !table.empty())
      RemoveStaleTemporaries(table, files);
    RemoveStaleTemporaries(dir / "cnxn.ACX", files);
    RemoveStaleTemporaries(dir / "cnxn.acx", files);
    return Status::Ok();
  }
  // A companion with no new file that the mark does not name belonged to the old save.
  // (The mark is read only for those: a mark cut short by a crash was written before any
  // rename, so every new file is still there.)
  for (const char* suffix : kSaveCompanions) {
    const fs::path companion = CompanionPathFor(adx, suffix);
    if (files.Exists(NewFileFor(companion)) || MarkNames(mark, suffix)) continue;
    if (int e = files.Remove(companion); e != 0) return NotFinished(adx, e);
  }
  for (const fs::path& file : members) {
    if (!files.Exists(NewFileFor(file))) continue;  // renamed before the interruption
    if (int e = files.Rename(NewFileFor(file), file); e != 0) return NotFinished(adx, e);
  }
  if (int e = files.SyncFolder(dir); e != 0) return NotFinished(adx, e);
  if (int e = files.Remove(mark); e != 0) return NotFinished(adx, e);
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
  return Status::Error(base + ".ADX: not found in " + FolderList(SearchDirs(c)));
}

Status LoadEditedGame(Campaign& c, const fs::path& chosen) {
  if (chosen.empty()) return Status::Error("no game file was chosen");
  if (Status s = LoadFromPaths(c, chosen, MapPathFor(chosen)); !s) return s;
  // An edited game is the scenario its record says it is: an unchanged copy of 1806 plays,
  // learns and saves as 1806. Only what the record leaves out is taken as the start screen
  // takes it: no name gives the last scenario chosen, no scenario number counts as 1.
  const std::string own = c.Game.ScenarioName.str();
  const Word number = c.Game.ScenarioNbr;
  if (!own.empty()) c.ScenarioFile = own;
  ResetForNewGame(c, number >= 1 && number <= 3 ? number : Word{1});
  return Status::Ok();
}

Status LoadSavedGame(Campaign& c, const fs::path& chosen) {
  if (chosen.empty()) return Status::Error("no game file was chosen");
  return LoadFromPaths(c, chosen, MapPathFor(chosen));
}

Status SaveGame(Campaign& c, const fs::path& chosen, FileSystem& files,
                std::span<const SaveCompanion> companions) {
  MarkForSave(c);
  fs::path adx = SaveBaseFor(chosen);
  adx += ".ADX";
  // The connection table goes beside the save, so a saved game's folder is complete.
  return WriteThreeBlocks(c, adx, ConnectionFileToWrite(FolderOf(adx), "cnxn.acx"), companions,
                          files);
}

Status AutoSaveGame(Campaign& c, const fs::path& dir, FileSystem& files,
                    std::span<const SaveCompanion> companions) {
  MarkForSave(c);
  return WriteThreeBlocks(c, dir / "Autosave.ADX", ConnectionFileToWrite(dir, kConnectionFileName),
                          companions, files);
}

}  // namespace korvane
