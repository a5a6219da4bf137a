// The overlays the player may lay over the map view: the planned routes of all his corps
// at once, and his supply lines. What they show is composed by the engine
// (command/map_overlays.h); this only draws it, in the view's pixels.
#pragma once

#include <QPainter>

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

struct MapOverlays {
  bool routes = false;
  bool supply = false;
  bool any() const { return routes || supply; }
};

// `zoom` is the map's (1 at 100 %): lines and marks keep their width on the screen when the
// map is shown smaller, so the whole front stays readable.
void DrawMapOverlays(QPainter& p, const Campaign& c, const MapOverlays& on, double zoom = 1.0);

}  // namespace korvane::ui
