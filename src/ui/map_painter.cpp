#include "ui/map_painter.h"

#include <QPainter>
#include <QPolygon>
#include <array>

#include "flow/map_interaction.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/visibility.h"

namespace korvane::ui {

namespace {

const QColor kRedText(0xB0, 0x10, 0x10);
const QColor kBlackText(0x10, 0x0C, 0x08);

// Symbol texts are written with their top-left corner at the given point, as the period
// toolkit's text output does; the fonts are the two point sizes the symbols use.
const QFont& SymbolFont(int points) {
  // Both fonts are built on the first call and then shared. QFont needs the application object, so
  // they cannot be plain globals set up at load time. A request of 9 or more gets the larger font,
  // anything lower the smaller one.
  static const QFont nine = [] {
    QFont f = BodyFont(12, true);
    f.setStretch(QFont::SemiCondensed);
    return f;
  }();
  static const QFont eight = [] {
    QFont f = BodyFont(11, true);
    f.setStretch(QFont::SemiCondensed);
    return f;
  }();
  return points >= 9 ? nine : eight;
}

// The text is cut by character count, not by width, and numbers are cut the same way: "1234" with
// a limit of 2 would read "12". Each caller therefore has to pick a limit that fits its value.
void Text(QPainter& p, int x, int y, const QString& s, int maxChars) {
  const QString cut = s.left(maxChars);
  p.drawText(QRect(x, y, 200, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, cut);
}

// The length is passed explicitly, so the text needs no terminating zero. Each byte becomes one
// character.
QString Str(const auto& shortString) {
  return QString::fromLatin1(shortString.view().data(),
                             static_cast<qsizetype>(shortString.view().size()));
}

// The given point is the left end of the top edge, not the corner of the bounding box: the
// leftmost corner lies 28 pixels further left. For (100, 50) the corners are (100, 50), (154, 50),
// (182, 96), (154, 144), (100, 144) and (72, 96).
QPolygon HexOutline(int x, int y) {
  QPolygon poly;
  poly << QPoint(x, y) << QPoint(x + 54, y) << QPoint(x + 82, y + 46) << QPoint(x + 54, y + 94)
       << QPoint(x, y + 94) << QPoint(x - 28, y + 46);
  return poly;
}

// Map coordinates start at 1 and include both limits. The loops in PaintMap can run past the last
// column or row, so this test has to come before c.Map is indexed.
bool OnMap(int X, int Y) {
  return X >= 1 && X <= kMapColumns && Y >= 1 && Y <= kMapRows;
}

}  // namespace

// Converting once here gives an opaque picture that PaintMap can copy without blending. A null
// image stays null, which PaintMap tests for.
void MapPainter::SetMapPicture(const QImage& map) {
  map_ = map.convertToFormat(QImage::Format_RGB32);
}

void MapPainter::PaintMap(Campaign& c, QImage& background) {
  KeepViewOnMap(c);
  QPainter p(&background);
  const int srcX = (c.ViewX - 1) * kHexPixW;
  const int srcY = (c.ViewY - 1) * kHexPixH;
  // The picture may have more pixels than view pixels (zoom, dense screens); the painter
  // works in view pixels.
  const QSize view = background.deviceIndependentSize().toSize();
  const QRect whole(QPoint(0, 0), view);
  if (map_.isNull()) {
    p.fillRect(whole, QColor(0xEE, 0xE3, 0xC6));
  } else {
    // A view larger than what is left of the map shows black beyond its edge.
    const QRect source(srcX, srcY, view.width(), view.height());
    if (!map_.rect().contains(source)) p.fillRect(whole, Qt::black);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), map_, source);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  const int lastX = c.ViewX + c.ViewCols;
  const int lastY = c.ViewY + c.ViewRows;

  // First pass: the grid, under every symbol.
  if (c.ShowHexGrid) {
    const QPen black(Qt::black, 1);
    const QPen red(Qt::red, 1);
    for (int X = c.ViewX; X <= lastX; ++X) {
      for (int Y = c.ViewY; Y <= lastY; ++Y) {
        if (!OnMap(X, Y)) continue;
        const TerrainMap& cell = c.Map[X][Y];
        const ViewPoint v = HexReferencePoint(c, static_cast<Word>(X), static_cast<Word>(Y));
        if (c.ShowHexGrid) {
          p.setPen(c.PlacingCorps && cell.Side != c.PlayerSide ? red : black);
          const std::array<QPoint, 4> edge{QPoint(v.x, v.y), QPoint(v.x + 54, v.y),
                                           QPoint(v.x + 82, v.y + 46), QPoint(v.x + 54, v.y + 94)};
          p.drawPolyline(edge.data(), static_cast<int>(edge.size()));
        }
      }
    }
  }

  // Second pass: the stacks, bottom entry first so entry 1 comes out on top.
  for (int X = c.ViewX; X <= lastX; ++X) {
    for (int Y = c.ViewY; Y <= lastY; ++Y) {
      if (!OnMap(X, Y)) continue;
      const TerrainMap& cell = c.Map[X][Y];
      if (cell.StackNmbr == 0) continue;
      const ViewPoint v = HexReferencePoint(c, static_cast<Word>(X), static_cast<Word>(Y));
      for (int n = std::min<int>(cell.StackNmbr, kStackSize); n >= 1; --n) {
        const int px = v.x <= 12 ? v.x + 2 * n : v.x - 12 + 2 * n;
        const int py = v.y + 2 * n;
        DrawStackEntry(p, c, cell.Stack[1][n], cell.Stack[2][n], px, py);
      }
      if (SeeHex(c, c.PlayerSide, static_cast<Word>(X), static_cast<Word>(Y)).Battle) {
        const int bx = v.x > 24 ? v.x - 24 : v.x;
        const int by = v.y > 24 ? v.y - 24 : v.y;
        p.drawImage(QPoint(bx - 78, by - 100), art_.BattleMarker());
      }
    }
  }

  // The town names go over the counters, so a town with troops in it keeps its name.
  if (c.ShowMapNames) {
    for (int X = c.ViewX; X <= lastX; ++X) {
      for (int Y = c.ViewY; Y <= lastY; ++Y) {
        if (!OnMap(X, Y) || c.Map[X][Y].Terrain != kTownTerrain) continue;
        const ViewPoint v = HexReferencePoint(c, static_cast<Word>(X), static_cast<Word>(Y));
        for (Word t = 1; t <= kTowns; ++t) {
          const TCities& town = c.Game.Cities[t];
          if (town.LX != X || town.LY != Y) continue;
          const int lx = v.x <= 108 ? 0 : v.x - 68;
          const int ly = v.y <= 28 ? 0 : v.y - 28;
          p.drawImage(QPoint(lx, ly), art_.TownLabel(TownLabelEntry(t)));
          break;
        }
      }
    }
  }

  if (showMessengers) DrawMessengers(p, c, lastX, lastY);
  if (c.PlayerSide != 0 && c.MapMode == kMapOrders) DrawOrdersOverlay(p, c);
}

// The player's own messengers riding with an order of his army: a small rider's pennant
// on the hex where each one is now.
void MapPainter::DrawMessengers(QPainter& p, const Campaign& c, int lastX, int lastY) {
  // Antialiasing, pen, brush and font all change below; saving and restoring the painter keeps
  // them out of the orders overlay.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  int shown = 0;
  for (Word m = 1; m <= kMessengers; ++m) {
    const TMessenger& msg = c.Game.Messenger[m];
    if (!msg.Active || msg.Side != c.PlayerSide || msg.FromArmy == 0) continue;
    if (msg.LX < c.ViewX || msg.LX > lastX || msg.LY < c.ViewY || msg.LY > lastY) continue;
    const ViewPoint v = HexReferencePoint(c, msg.LX, msg.LY);
    // Successive messengers are shifted by 0, 4 and 8 pixels, then by 0 again, so that up to three
    // in a row on one hex stay distinguishable. The count runs over the whole view, not per hex.
    const int x = v.x + 58 + (shown % 3) * 4;
    const int y = v.y + 60 + (shown % 3) * 4;
    ++shown;
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0xF0, 0xC8, 0x60));
    p.drawEllipse(QPoint(x, y), 9, 9);
    p.setFont(BodyFont(12, true));
    p.drawText(QRect(x - 9, y - 9, 18, 18), Qt::AlignCenter, QStringLiteral("M"));
  }
  p.restore();
}

void MapPainter::DrawStackEntry(QPainter& p, Campaign& c, Byte kind, Byte index, int px, int py) {
  const Word me = c.PlayerSide;
  switch (kind) {
    case kStackArmy:
      if (c.ShowDivisions && index >= 1 && index <= kArmies) DrawArmy(p, c, index, px, py);
      break;
    case kStackCorps:
      if (c.ShowDivisions && index >= 1 && index <= kCorps) DrawCorps(p, c, index, px, py);
      break;
    case kStackDivision:
      if (c.ShowDivisions && Shown(SeeDivision(c, me, index).sight))
        DrawDivision(p, c, index, px, py);
      break;
    case kStackWagon:
      if (Shown(SeeWagon(c, me, index).sight)) DrawWagon(p, c, index, px, py);
      break;
    case kStackDepot:
      if (SeeTown(c, me, index).Depot) DrawDepot(p, c, index, px, py);
      break;
    case kStackHospital:
      if (SeeTown(c, me, index).Hospital) DrawHospital(p, c, index, px, py);
      break;
    default:
      break;
  }
}

void MapPainter::DrawDivision(QPainter& p, const Campaign& c, Word d, int px, int py) {
  const TBrigade& b = c.Game.Brgd[d];
  p.drawImage(QPoint(px, py), art_.Symbol(b.Side, b.Pic));
  if (b.Side != c.PlayerSide) return;
  const DivisionSeen seen = SeeDivision(c, c.PlayerSide, d);
  p.setFont(SymbolFont(9));
  p.setPen(seen.OutOfSupplyShown ? kRedText : kBlackText);
  Text(p, px + 4, py + 74, Str(b.Name), 13);
  const unsigned behind = static_cast<unsigned>(seen.Stragglers) + seen.Wounded;
  Text(p, px + 66, py + 33, QString::number(seen.Strength), 8);
  Text(p, px + 66, py + 55, QString::number(behind), 8);
  const QString corpsId = b.Crp >= 1 && b.Crp <= kCorps ? Str(c.Game.CrpsHQ[b.Crp].ID) : QString();
  Text(p, px + (b.TrType == kCavalryArm ? 34 : 20), py + 2, corpsId, 8);
}

void MapPainter::DrawCorps(QPainter& p, const Campaign& c, Word k, int px, int py) {
  const TCorps& corps = c.Game.CrpsHQ[k];
  const CorpsSeen seen = SeeCorps(c, c.PlayerSide, k);
  if (!Shown(seen.sight)) return;
  p.drawImage(QPoint(px, py), art_.Symbol(corps.Side, corps.Pic));
  if (corps.Side != c.PlayerSide) return;
  p.setFont(SymbolFont(8));
  p.setPen(seen.OutOfSupplyShown ? kRedText : kBlackText);
  Text(p, px + 70, py + 10, QString::number(corps.Admin), 2);
  Text(p, px + 70, py + 32, QString::number(corps.Inspire), 2);
  Text(p, px + 70, py + 54, QString::number(corps.Combat), 2);
  Text(p, px + 4, py + 70, Str(corps.ID), 10);
}

void MapPainter::DrawArmy(QPainter& p, const Campaign& c, Word a, int px, int py) {
  const TArmy& army = c.Game.ArmyHQ[a];
  const Sight sight = SeeArmy(c, c.PlayerSide, a).sight;
  if (!Shown(sight)) return;
  p.drawImage(QPoint(px, py), art_.Symbol(army.Side, army.Pic));
  if (sight != Sight::True) return;
  p.setFont(SymbolFont(8));
  p.setPen(kBlackText);
  Text(p, px + 70, py + 10, QString::number(army.Admin), 2);
  Text(p, px + 70, py + 32, QString::number(army.Inspire), 2);
  Text(p, px + 70, py + 54, QString::number(army.Combat), 2);
  Text(p, px + 4, py + 70, Str(army.Name), 18);
}

void MapPainter::DrawWagon(QPainter& p, const Campaign& c, Word w, int px, int py) {
  const TSupplyWagon& wagon = c.Game.Wgns[w];
  p.drawImage(QPoint(px, py), art_.Symbol(wagon.Side, 4));
  QString attached;
  if ((wagon.AttType == 0 || wagon.AttType == 1) && wagon.Attach <= kTowns)
    attached = Str(c.Game.Cities[wagon.Attach].Name);
  else if (wagon.AttType == 2 && wagon.Attach <= kCorps)
    attached = FromGameText(CorpsLeaderName(c, wagon.Attach));
  p.setFont(SymbolFont(8));
  p.setPen(kBlackText);
  Text(p, px + 4, py + 72, attached, 13);
  Text(p, px + 10, py + 60, QString::number(wagon.Supplies), 8);
}

void MapPainter::DrawDepot(QPainter& p, const Campaign& c, Word t, int px, int py) {
  const TCities& town = c.Game.Cities[t];
  p.drawImage(QPoint(px, py), art_.Symbol(SeeTown(c, c.PlayerSide, t).Side, 2));
  p.setFont(SymbolFont(8));
  p.setPen(kBlackText);
  Text(p, px + 4, py + 60, QString::number(town.Spls), 4);
}

void MapPainter::DrawHospital(QPainter& p, const Campaign& c, Word t, int px, int py) {
  const TCities& town = c.Game.Cities[t];
  p.drawImage(QPoint(px, py), art_.Symbol(town.Side, 3));
  p.setFont(SymbolFont(8));
  p.setPen(kBlackText);
  Text(p, px + 40, py + 68, QString::number(town.Hospital), 2);
}

// Walks hex by hex from (x, y), drawing each step's arrow on the hex being left. The caller's
// array must hold at least count directions, and a start off the map draws nothing.
void MapPainter::DrawRoute(QPainter& p, const Campaign& c, Word x, Word y, const Byte* dirs,
                           int count, int arrowBase) {
  if (!OnMap(x, y)) return;
  for (int i = 0; i < count; ++i) {
    const Word d = dirs[i];
    // Directions run from 1 to 6; other values are empty slots, skipped without ending the route.
    if (d == 0 || d > 6) continue;
    const ViewPoint v = HexReferencePoint(c, x, y);
    // The base selects the set of arrow pictures: 5 turns directions 1 to 6 into pictures 6 to 11,
    // and -1 turns them into 0 to 5.
    p.drawImage(QPoint(v.x + 27, v.y + 31), art_.Arrow(static_cast<int>(d) + arrowBase));
    // The cursor stops at the edge of the play area, as the rules' cursor does.
    if (!OnPlayArea(c, x, y)) continue;
    const Hex next = Neighbour(x, y, d);
    x = next.X;
    y = next.Y;
  }
}

void MapPainter::DrawOrdersOverlay(QPainter& p, Campaign& c) {
  if (c.ClickX != 0 && c.ClickY != 0) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x10), 2));
    p.setBrush(Qt::NoBrush);
    const ViewPoint v = HexReferencePoint(c, c.ClickX, c.ClickY);
    p.drawPolygon(HexOutline(v.x, v.y));
  }
  if (!c.ShowRoute) return;
  std::array<Byte, 20> buf{};
  for (Word i = 1; i <= 20; ++i) buf[i - 1] = c.PlannedRoute[i];
  // A route starts where the player's map shows the formation.
  if (c.CorpsSelected && !c.DvnSelected && c.CurCrp >= 1 && c.CurCrp <= kCorps) {
    const Hex at = SeeCorps(c, c.PlayerSide, c.CurCrp).at;
    DrawRoute(p, c, at.X, at.Y, buf.data(), 20, 5);
  }
  if (c.DvnSelected && c.CurDvn >= 1 && c.CurDvn <= kDivisions && !c.ShowMarchRoute) {
    const Hex at = SeeDivision(c, c.PlayerSide, c.CurDvn).at;
    DrawRoute(p, c, at.X, at.Y, buf.data(), 20, -1);
  }
  if (c.ShowMarchRoute) {
    // The route marched shows for one repaint only.
    if (c.CurDvn >= 1 && c.CurDvn <= kDivisions) {
      const TBrigade& b = c.Game.Brgd[c.CurDvn];
      std::array<Byte, 10> marched{};
      for (Word i = 1; i <= 10; ++i) marched[i - 1] = b.RouteMarched[i];
      if (b.MarchedX != 0 && b.MarchedY != 0)
        DrawRoute(p, c, b.MarchedX, b.MarchedY, marched.data(), 10, -1);
    }
    c.ShowMarchRoute = false;
  }
}

}  // namespace korvane::ui
