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

}  // namespace korvane
