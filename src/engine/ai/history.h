// The computer opponent's history file: one per scenario and computer-played side,
// "<scenario>F.his" when France is computer-played, "<scenario>C.his" for Prussia.
#pragma once

#include <filesystem>
#include <string>

#include "files/blocks.h"
#include "state/campaign.h"

namespace korvane {

// The history file name for a side played by the computer.
std::string HistoryFileName(const Campaign& c, Word side);

// Decodes a history file's bytes. A short file fills only the start of the record and
// leaves the rest zero; a file of 273,123 bytes (an older writer dropped the last byte)
// is a complete record whose last byte is 0. Longer files are read up to the record.
void ParseHistory(ByteView bytes, TAI& out);

// Loads the history of the computer-played side (the Prussian one when both are) and
// picks the slot for this game.
void LoadAI(Campaign& c);

// Writes the history of every computer-played side. Errors are not the player's concern
// and do not stop the game; the status says what happened.
Status SaveAI(Campaign& c);

void DestroyHistory(Campaign& c);

// The first slot with the fewest recorded days, or 0 when every slot holds 100 or more.
Word FindWeakestHistory(const Campaign& c);

// The slot a new game records into: the weakest slot, or the one after it when that
// holds a game already (past 16, the weakest again). When every slot holds 100 days or
// more there is no weakest; the first slot with the fewest days is overwritten then, so
// the history always keeps its most informative games.
void ChooseNewGameSlot(Campaign& c);

// The slot a resumed game goes on recording into: the one its saved game names. A saved
// game that names no valid slot (made before the history existed, or edited) is treated
// as a new game, so it never writes over a slot by accident nor indexes outside the record.
void ResumeGameSlot(Campaign& c);

// Clears the chosen slot, picks the personality this game plays and writes the slot into
// the game record so a saved game resumes it. Every personality starts the game at stage
// 0, so the first stage choice of the game does not judge a stage left over from an
// earlier game.
void InitializeGame(Campaign& c);

// Records today's towns into the slot and counts the day.
void UpdateGameTurn(Campaign& c);

// The other slot whose best-matching day is the latest, or 0 when none holds a game.
Word OverallHistoryCheck(Campaign& c);

// Takes what the enemy held near each town on the matched day of slot g, and what he
// held over the next three days, weighted by how well that game matches this one.
void ModifyOrdersForPast(Campaign& c, Word side, Word g);

}  // namespace korvane
