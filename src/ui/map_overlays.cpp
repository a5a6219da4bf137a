#include "ui/map_overlays.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "command/map_overlays.h"
#include "flow/map_interaction.h"
#include "state/campaign.h"
#include "ui/artwork.h"

namespace korvane::ui {

namespace {

// The middle of a hex in the view.
QPointF Middle(const Campaign& c, Hex h) {
  const ViewPoint v = HexReferencePoint(c, h.X, h.Y);
  return QPointF(v.x + 27, v.y + 47);
}

// One colour for each corps, so that crossing routes can be told apart.
QColor CorpsColour(Word corps) {
  static const QColor kColours[] = {
      QColor(0xC0, 0x20, 0x20), QColor(0x20, 0x50, 0xC0), QColor(0x10, 0x80, 0x30),
      QColor(0x90, 0x30, 0xA0), QColor(0xD0, 0x70, 0x00), QColor(0x00, 0x80, 0x90),
      QColor(0x70, 0x50, 0x20), QColor(0xC0, 0x30, 0x80), QColor(0x40, 0x40, 0x40)};
  return kColours[corps % (sizeof(kColours) / sizeof(kColours[0]))];
}

void ArrowHead(QPainter& p, QPointF from, QPointF to, double size) {
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const QPointF a = to - QPointF(std::cos(angle - 0.5) * size, std::sin(angle - 0.5) * size);
  const QPointF b = to - QPointF(std::cos(angle + 0.5) * size, std::sin(angle + 0.5) * size);
  QPolygonF head;
  head << to << a << b;
  p.drawPolygon(head);
}

void DrawRoutes(QPainter& p, const Campaign& c, double k) {
  for (const PlannedRoute& r : PlannedRoutes(c)) {
    const QColor colour = CorpsColour(r.corps);
    QPainterPath path(Middle(c, r.hexes.front()));
    for (std::size_t i = 1; i < r.hexes.size(); ++i) path.lineTo(Middle(c, r.hexes[i]));
    const bool toObjective = r.objective.X != 0 && (r.straight || r.hexes.size() == 1);
    QPen pen(colour, 4 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    if (r.hexes.size() > 1) {
      p.setPen(QPen(QColor(255, 255, 255, 170), 7 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(path);
      p.setPen(pen);
      p.drawPath(path);
      p.setBrush(colour);
      ArrowHead(p, Middle(c, r.hexes[r.hexes.size() - 2]), Middle(c, r.hexes.back()), 14 * k);
    }
    if (r.objective.X != 0) {
      const QPointF goal = Middle(c, r.objective);
      if (toObjective) {
        p.setPen(QPen(colour, 3 * k, Qt::DashLine, Qt::RoundCap));
        p.drawLine(Middle(c, r.hexes.front()), goal);
      }
      // The objective, with the corps' number beside it.
      p.setPen(QPen(colour, 3 * k));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(goal, 12 * k, 12 * k);
      p.setFont(BodyFont(static_cast<int>(14 * k), true));
      p.setPen(QPen(Qt::white, 1));
      const QString id = FromGameText(c.Game.CrpsHQ[r.corps].ID.str());
      const QRectF box(goal + QPointF(12 * k, -22 * k), QSizeF(90 * k, 18 * k));
      p.fillRect(
          QRectF(box.topLeft(), QSizeF(p.fontMetrics().horizontalAdvance(id) + 6 * k, 18 * k)),
          colour);
      p.drawText(box.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, id);
    }
  }
}

void DrawSupply(QPainter& p, const Campaign& c, double k) {
  const SupplyPicture s = SupplyLines(c);
  const QColor green(0x10, 0x70, 0x20);
  const QColor brown(0x80, 0x50, 0x10);
  for (const SupplyLine& line : s.lines) {
    const bool train = line.kind != SupplyLine::Kind::DepotToCorps;
    const QColor colour = train ? brown : green;
    p.setPen(QPen(QColor(255, 255, 255, 150), 6 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(Middle(c, line.from), Middle(c, line.to));
    p.setPen(QPen(colour, 3 * k, train ? Qt::DotLine : Qt::DashLine, Qt::RoundCap));
    p.drawLine(Middle(c, line.from), Middle(c, line.to));
    p.setBrush(colour);
    ArrowHead(p, Middle(c, line.from), Middle(c, line.to), 12 * k);
    if (train) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(0xE8, 0xC8, 0x80));
      p.drawRect(QRectF(Middle(c, line.from) - QPointF(8 * k, 6 * k), QSizeF(16 * k, 12 * k)));
    }
  }
  for (Word t : s.depots) {
    const QPointF at = Middle(c, {c.Game.Cities[t].LX, c.Game.Cities[t].LY});
    p.setPen(QPen(QColor(255, 255, 255, 190), 7 * k));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 20 * k, 20 * k);
    p.setPen(QPen(green, 4 * k));
    p.drawEllipse(at, 20 * k, 20 * k);
  }
}

}  // namespace

void DrawMapOverlays(QPainter& p, const Campaign& c, const MapOverlays& on, double zoom) {
  p.setRenderHint(QPainter::Antialiasing);
  const double k = 1.0 / std::clamp(zoom, 0.5, 1.0);
  if (on.supply) DrawSupply(p, c, k);
  if (on.routes) DrawRoutes(p, c, k);
}

}  // namespace korvane::ui
