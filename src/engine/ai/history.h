// The computer opponent's history file: one per scenario and computer-played side,
// "<scenario>F.his" when France is computer-played, "<scenario>C.his" for Prussia. When
// the computer commands both sides each reads and writes its own file.
#pragma once

#include <filesystem>
#include <string>

#include "files/blocks.h"
#include "state/campaign.h"

namespace korvane {

// The history file name for a side played by the computer; empty when the record's
// scenario name is not a plain file name, and then no history is read or written.
std::string HistoryFileName(const Campaign& c, Word side);

// The history of a side the computer commands; null for a side a person plays or when
// none is loaded.
TAI* HistoryOf(Campaign& c, Word side);
const TAI* HistoryOf(const Campaign& c, Word side);

// Whether a file of `size` bytes can be a history: the whole record, or the record
// without its last byte (an older writer's form).
bool IsHistorySize(std::size_t size);

// Decodes a history file's bytes. A short file fills only the start of the record and
// leaves the rest zero; a file of 273,123 bytes (an older writer dropped the last byte)
// is a complete record whose last byte is 0. Longer files are read up to the record.
void ParseHistory(ByteView bytes, TAI& out);

// Loads the history of every computer-played side from that side's own file and picks
// the slot for this game in each. What it found wrong is left in c.HistoryNotes.
void LoadAI(Campaign& c);

// Loads the history of `side` alone, whoever commands it, for a machine of a network
// game whose side the computer plays (ai/army_command.h, PlanForOneSide): a new game
// takes and clears a fresh slot, a resumed one goes on in the slot it was saved with.
// The game writes no history over the network, so the file is only read.
void LoadAIForSide(Campaign& c, Word side, bool resumed);

// Writes each computer-played side's history into its own file. Errors are not the
// player's concern and do not stop the game; the status says what happened.
Status SaveAI(Campaign& c);

// SaveAI as the game calls it: a game given no folder has nothing to save, and a
// failure comes back as a sentence for the player, who must hear of it since the
// opponent's learning is lost with it.
Status SaveAIForPlayer(Campaign& c);

void DestroyHistory(Campaign& c);

// The first slot with the fewest recorded days, or 0 when every slot holds 100 or more.
Word FindWeakestHistory(const TAI& ai);

// The slot a new game records into, in every computer side's history: the weakest slot,
// or the one after it when that holds a game already (past 16, the weakest again). When
// every slot holds 100 days or more there is no weakest; the first slot with the fewest
// days is overwritten then, so the history always keeps its most informative games.
void ChooseNewGameSlot(Campaign& c);

// The slot a resumed game goes on recording into: the one its saved game names. A saved
// game that names no valid slot (made before the history existed, or edited) is treated
// as a new game, so it never writes over a slot by accident nor indexes outside the record.
// The saved game names one slot, so a resumed game of the computer against itself goes
// on in that slot on both sides.
void ResumeGameSlot(Campaign& c);

// Clears the chosen slot of every computer side's history, picks the personality each
// side plays and writes the slot into the game record so a saved game resumes it. Every
// personality starts the game at stage 0, so the first stage choice of the game does not
// judge a stage left over from an earlier game.
void InitializeGame(Campaign& c);

// What a side saw of each town as it planned: the row a day of its history records.
using TownDay = Table<TCityAI, kTowns>;
TownDay SeenTowns(const Campaign& c);

// Records the day into the side's slot and counts it. The day is Game.DayNbr (1 while
// that is 0).
void UpdateGameTurn(Campaign& c, Word side, const TownDay& seen);
// The same with the towns as they stand.
void UpdateGameTurn(Campaign& c, Word side);

// The other slot of the side's history whose best-matching day is the latest, or 0 when
// none holds a game.
Word OverallHistoryCheck(Campaign& c, Word side);

// Takes what the enemy held near each town on the matched day of slot g of the side's
// history, and what he held over the next three days, weighted by how well that game
// matches this one.
void ModifyOrdersForPast(Campaign& c, Word side, Word g);

}  // namespace korvane
