// Draws the map view: a window (970 x 600 at the game's own size) onto the campaign map with every
// formation, wagon, depot and hospital the player may see, the grid, the town labels, the battle
// marker and, in the orders phase, the clicked hex and the routes.
#pragma once

#include <QImage>

#include "state/records.h"
#include "ui/artwork.h"

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

class MapPainter {
 public:
  explicit MapPainter(const Artwork& art) : art_(art) {}

  // The whole campaign map, in the view's pixel geometry.
  void SetMapPicture(const QImage& map);
  bool HasMapPicture() const { return !map_.isNull(); }

  // Redraws `background` (any size; the view's columns and rows cover it) from the campaign; keeps
  // the view on the map first. A marched route shows once: ShowMarchRoute is cleared after it is
  // drawn.
  void PaintMap(Campaign& c, QImage& background);

  // Draw the player's messengers on the road.
  bool showMessengers = false;

 private:
  void DrawStackEntry(QPainter& p, Campaign& c, Byte kind, Byte index, int px, int py);
  void DrawDivision(QPainter& p, const Campaign& c, Word d, int px, int py);
  void DrawCorps(QPainter& p, const Campaign& c, Word k, int px, int py);
  void DrawArmy(QPainter& p, const Campaign& c, Word a, int px, int py);
  void DrawWagon(QPainter& p, const Campaign& c, Word w, int px, int py);
  void DrawDepot(QPainter& p, const Campaign& c, Word t, int px, int py);
  void DrawHospital(QPainter& p, const Campaign& c, Word t, int px, int py);
  void DrawOrdersOverlay(QPainter& p, Campaign& c);
  void DrawMessengers(QPainter& p, const Campaign& c, int lastX, int lastY);
  void DrawRoute(QPainter& p, const Campaign& c, Word x, Word y, const Byte* dirs, int count,
                 int arrowBase);

  const Artwork& art_;
  QImage map_;
};

}  // namespace korvane::ui
