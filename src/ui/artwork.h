// The pictures the game draws that do not come from files: the unit symbols of both
// sides, depot, hospital and wagon, the town-name labels, the battle marker and the route
// arrows of the map view, and the pictograms of the tool column. All are drawn by code,
// at the sizes and list indices the window expects.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::ui {

// Picture sizes of the lists.
inline constexpr int kSymbolSize = 90;
inline constexpr int kLabelWidth = 216;
inline constexpr int kLabelHeight = 58;
inline constexpr int kSwordsSize = 264;
inline constexpr int kArrowSize = 24;
inline constexpr int kSymbolEntries = 18;
inline constexpr int kTownLabels = 88;

// Texts of the game records and the rules are Latin-1, as the files store them.
inline QString FromGameText(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The period faces: a blackletter for captions and titles, a Garamond for body text.
QString BlackletterFamily();
QString BodyFamily();
QFont BlackletterFont(int pixelSize);
QFont BodyFont(int pixelSize, bool bold = false);
// Debian's bold Garamond holds no letter past Latin-1's symbols, so without this every
// bold ä, ö, ü or é (Rüchel, Gräfenthal, Kösen) is set in a sans-serif fallback. The
// small optical size has the letters and no bold face, so its letters are emboldened
// instead. Call once the application exists, before anything is painted.
void InstallFontFallbacks();

class Artwork {
 public:
  Artwork();

  // Entry `pic` of the French (side 1) or Prussian (any other side) picture list; an
  // entry the scenarios do not use shows a plain counter of that side.
  const QImage& Symbol(int side, int pic) const;
  // Entry 0..87 of the town-name list.
  const QImage& TownLabel(int entry) const;
  // The battle marker (entry 6 of the swords list).
  const QImage& BattleMarker() const { return swords_; }
  // Entries 0..5: divisions' route arrows for directions 1..6; 6..11: the corps'.
  const QImage& Arrow(int entry) const;

  // Rebuilds the town-name list from the towns' names (index 1..88 in `names[1..88]`),
  // so that the view's lookup (town t shows entry t - 1, towns 1 and 88 swapped) finds
  // every town's own name.
  void SetTownNames(const std::vector<std::string>& names);

 private:
  std::array<std::array<QImage, kSymbolEntries>, 2> symbols_;
  std::array<QImage, kTownLabels> labels_;
  QImage swords_;
  std::array<QImage, 12> arrows_;
  std::vector<std::string> labelNames_;
};

// The town-name entry the view looks up for town t (1..88).
int TownLabelEntry(int t);

// The fifteen buttons of the tool column, top to bottom.
enum class Tool {
  EndOrders,
  FindArmy,
  FindCorps,
  FindDvn,
  FindCity,
  ListDepots,
  SetSpeed,
  LoadGame,
  SaveGame,
  VictoryReport,
  ShowMapNames,
  OpenChat,
  ShowForces,
  ShowHexGrid,
  RequestOrders,
};
inline constexpr int kToolCount = 15;

inline constexpr int kToolIconSize = 26;

// The pictogram of tool button t, kToolIconSize pixels square.
QIcon ToolIcon(Tool t);

// One of the two pictures read from files ("map", "JumpMap"), or why it could not be
// had: the first file of that stem in `dirs`, PNG before BMP, that is a picture. A file that is
// there but damaged is named with its path; a picture found nowhere lists the folders
// looked in. The game does not start without both: a blank map would look like a game.
struct FilePicture {
  QImage image;
  QString problem;  // empty when image holds the picture
  QString note;     // a copy looked at first that was passed over, for the player to hear
};
// `needed`: the least size in pixels the picture must have; a smaller one (a 1 × 1 map
// would show a black map) counts as damaged.
FilePicture LoadFilePicture(const std::vector<std::filesystem::path>& dirs, const char* stem,
                            QSize needed = QSize(1, 1));

}  // namespace korvane::ui
