// The logic behind the small dialogs of the main window: what the find dialog lists and
// what choosing a line does, the corps a division may be transferred to and the command
// stress that goes with it, the headquarters attachment list, and the game-parameter
// screen's summary. The windows only show these lists and pass back the chosen line.
#pragma once

#include <string>
#include <vector>

#include "state/records.h"

namespace korvane {

struct Campaign;

// Kind codes of the find dialog.
inline constexpr Word kFindTown = 0;
inline constexpr Word kFindDivision = 1;
inline constexpr Word kFindCorps = 3;
inline constexpr Word kFindArmy = 5;

// The lines of the find dialog for `side` and `kind`, in the order shown. For formations
// c.FindList receives the table index of each line (FindList[k - 1] for line k).
std::vector<std::string> FindFormationLines(Campaign& c, Word side, Word kind);

// The player chose line `line` (0-based) of the list FindFormationLines built: sets
// CurArmy, CurCrp, CurDvn or CurCity and the hex to centre on. Returns true when both
// coordinates are non-zero; a line outside the list chooses nothing.
bool ChooseFindLine(Campaign& c, Word kind, const std::vector<std::string>& lines, int line,
                    Word& X, Word& Y);

// A corps a division may join: its number and its leader's name.
struct CorpsLine {
  Word corps = 0;
  std::string text;
};

// The corps of division d's army with room for it (fewer than 12 divisions), in corps
// order; `selected` is the line of its present corps, -1 when that corps is not listed.
std::vector<CorpsLine> TransferCorpsLines(const Campaign& c, Word d, int& selected);

// "Transfer": division d joins corps `to` and takes its share of the old corps' command
// stress along; `to` = 0 leaves it directly under its army.
void TransferDivision(Campaign& c, Word d, Word to);

// The lines of the headquarters attachment dialog: "No attachment" (corps 0) first, then
// the active corps of c.CurArmy; `selected` is the line of the present attachment.
std::vector<CorpsLine> HQAttachLines(const Campaign& c, int& selected);

// The fixed texts of the game-parameter screen.
struct GameSummary {
  bool network = false;
  bool playsFrance = false;
  Word frenchFog = 0;
  Word prussianFog = 0;
  bool freeDeploy = false;
  bool russianIntervention = false;
  bool kesselArrives = false;
  bool pruCommandDelays = false;
  bool betterPruCommand = false;
  std::string startText;     // "Start Date : October 8, 1806"
  std::string concludeText;  // "Concludes: October 30, 1806"
};
GameSummary SummariseGame(Campaign& c);

// Reads back the screen's three settings; a speed outside 1..10 is kept as it was.
void ApplyGameParameters(Campaign& c, Word speed, bool autoSave, bool autoScroll);

}  // namespace korvane
