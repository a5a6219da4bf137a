// Scenarios, saved games and the autosave: the game record (.ADX), the map (.AMX) and
// the one connection table ("cnxn.ACX") shared by every scenario and save.
//
// The dialogs of the application choose the paths; these functions do the rest. Every
// load reads and checks all three blocks before it replaces anything, so a refused file
// leaves the game that was loaded before untouched.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/blocks.h"
#include "files/file_system.h"
#include "state/campaign.h"

namespace korvane {

inline constexpr const char* kConnectionFileName = "cnxn.ACX";
inline constexpr std::size_t kMaxNameLength = 79;

// The three blocks as they come out of files.
struct GameBlocks {
  TGame Game;
  TMap Map;
  TConnections Connections;
};

// Finds "cnxn.ACX" in `dir` whatever its letter case; empty when it is not there.
std::filesystem::path FindConnectionFile(const std::filesystem::path& dir);

// Where a game record's connection table is read from: beside the record, else in the
// campaign's data folders, in order. Empty when there is none.
std::filesystem::path ConnectionFileFor(const Campaign& c, const std::filesystem::path& adx);

// The map file of a game record: its base (SaveBaseFor) followed by ".AMX".
std::filesystem::path MapPathFor(const std::filesystem::path& adx);

// The base a save is written under: the name the player gave, whole. Only our own
// endings ".ADX" and ".AMX" (in any letter case) are taken off: "game.adx" and "game"
// both give "game", while "campaign.v2" stays "campaign.v2" and is saved as
// "campaign.v2.ADX". Names are never cut: the files keep the full name and load by it.
std::filesystem::path SaveBaseFor(const std::filesystem::path& chosen);

// `name` shortened to a text field of `capacity` bytes without cutting a UTF-8 character.
std::string FitToField(const std::string& name, std::size_t capacity);

// Companion files: what a save keeps beside its record and map that is not part of the
// fixed record layout (so other programs and older versions still read the pair). Each is
// "<base>.<suffix>" and belongs to one save: it is written with the pair, under the same
// temporaries, mark and folder lock, so the pair and its companions always change together,
// and a save that does not write a known companion removes the old one, so no companion of
// an earlier save ever lies beside a later pair. To add one, name its suffix here and pass
// its bytes to SaveGame / AutoSaveGame; a save without it still loads.
inline constexpr const char* kSeedCompanion = "seed";
// The window's dispatch log (Frontend::DispatchLogText), read back when the game is
// continued.
inline constexpr const char* kLogCompanion = "log";
inline constexpr std::array<const char*, 2> kSaveCompanions = {kSeedCompanion, kLogCompanion};

struct SaveCompanion {
  std::string suffix;  // one of kSaveCompanions
  Bytes bytes;
};

// "<base>.<suffix>" for the save whose record is `adx`.
std::filesystem::path CompanionPathFor(const std::filesystem::path& adx, std::string_view suffix);

// The seed companion's contents: the generator's seed at the moment of the save, in decimal
// on one line. The game itself never reads it back (its generator rolls on after a load);
// the tool does, to play a player's game on exactly as it would have gone.
Bytes SeedText(std::uint32_t seed);

// The seed saved beside `adx`; none (and no error) for a save that has no seed companion.
Status ReadSavedSeed(const std::filesystem::path& adx, std::optional<std::uint32_t>& seed);

// Decodes and checks a game record's bytes: its ranges, then what its names and dates
// mean. `out` may be written even when the record is refused.
Status ParseGameRecord(ByteView bytes, const std::string& fileName, TGame& out);

// Finishes or clears away a save of `adx` and its map that was interrupted: a save that
// got as far as its mark is completed, anything less is removed and the old pair stays.
// Every load runs it first; an error means the remains could not be dealt with.
Status FinishInterruptedSave(const std::filesystem::path& adx, FileSystem& files);

// Whether the remains of an interrupted save of `adx` are beside it.
bool HasInterruptedSave(const std::filesystem::path& adx);

// Reads and checks the three files into `out`; the first problem refuses the load.
Status ReadGameBlocks(const std::filesystem::path& adx, const std::filesystem::path& amx,
                      const std::filesystem::path& connections, GameBlocks& out);

// Every problem of the three files (for the tool's validate); empty when they load.
std::vector<std::string> GameFileProblems(const std::filesystem::path& adx,
                                          const std::filesystem::path& amx,
                                          const std::filesystem::path& connections);

// A scenario of the start screen by base name ("Jena", "1806", "Vellma"), looked up in
// the campaign's data folders. Sets ScenarioFile, resets the day counters and the play
// area and names the game after the scenario.
Status LoadScenario(Campaign& c, const std::string& base);

// "Load an edited game": a scenario file prepared outside the game. It keeps the scenario
// name and number its record carries (its history is that scenario's); a record without a
// name takes the start screen's last scenario, one without a number 1..3 counts as 1.
Status LoadEditedGame(Campaign& c, const std::filesystem::path& chosen);

// A saved game ("Continue a saved game" at start-up, or the load button during play):
// the game goes on exactly where it was saved.
Status LoadSavedGame(Campaign& c, const std::filesystem::path& chosen);

// Writes the game to the three files named after `chosen`, with the seed companion and
// any further `companions`. The record, the map and the companions are replaced together
// or not at all (an interruption at any instant leaves the old set or the new one), the
// connection table on its own. The computer opponent's history is not the file layer's
// business: the turn driver saves it beside.
Status SaveGame(Campaign& c, const std::filesystem::path& chosen, FileSystem& files = SystemFiles(),
                std::span<const SaveCompanion> companions = {});

// Written when an orders phase ends: "Autosave.ADX", "Autosave.AMX" (and companions) and
// "cnxn.ACX" in `dir`, as SaveGame writes them.
Status AutoSaveGame(Campaign& c, const std::filesystem::path& dir,
                    FileSystem& files = SystemFiles(),
                    std::span<const SaveCompanion> companions = {});

// The scenario number of a start-screen base name: Jena 1, 1806 2, Vellma 3; any other
// name is an edited game and counts as 1.
Word ScenarioNumberOf(const std::string& base);

}  // namespace korvane
