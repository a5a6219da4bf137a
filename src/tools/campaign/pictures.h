// The two pictures of the map view: "map.png", the whole campaign map in the hex
// geometry the map view copies from, and "JumpMap.png", the 120 x 96 overview whose
// pixels stand three to a hex column and three to a hex row, as the overview's clicks
// read them.
#pragma once

#include <filesystem>
#include <memory>

#include "campaign/geography.h"
#include "campaign/hex_map.h"

class QGuiApplication;

namespace korvane::campaign {

// The pictures need a GUI application for their fonts. This creates one on the offscreen
// platform (unless a platform is already chosen) when none exists yet, and ends it with
// the scope.
class GuiSession {
 public:
  GuiSession();
  ~GuiSession();
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

 private:
  std::unique_ptr<QGuiApplication> app_;
};

inline constexpr int kJumpMapWidth = 120;
inline constexpr int kJumpMapHeight = 96;

// Draws and writes the pictures from the compiled map and the towns of the geography;
// throws a SourceError naming the file when a picture cannot be written.
void WriteMapPicture(const Geography& g, const HexMap& m, const std::filesystem::path& file);
void WriteJumpMap(const Geography& g, const HexMap& m, const std::filesystem::path& file);

}  // namespace korvane::campaign
