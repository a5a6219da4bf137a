#include "campaign/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>

namespace korvane::campaign {

namespace fs = std::filesystem;

namespace {

// Colours of an engraved campaign map on old paper.
const QColor kPaper(0xEE, 0xE3, 0xC6);
const QColor kClearFill(0xEC, 0xE0, 0xBF);
const QColor kBrokenFill(0xDE, 0xCB, 0x9C);
const QColor kWoodsFill(0xB9, 0xC9, 0x96);
const QColor kMarshFill(0xC6, 0xD8, 0xC8);
const QColor kRoughFill(0xCB, 0xAE, 0x84);
const QColor kImpassableFill(0xB4, 0xAE, 0xA3);
const QColor kSeaFill(0xA9, 0xC4, 0xDC);
const QColor kInk(0x3A, 0x2A, 0x1C);
const QColor kRiver(0x3B, 0x6E, 0xA8);
const QColor kRoadCasing(0x5A, 0x2A, 0x18);
const QColor kMainRoad(0xC8, 0x5F, 0x3C);
const QColor kLesserRoad(0x8C, 0x5A, 0x3A);
const QColor kTownRed(0x9B, 0x1E, 0x1E);

// Clear ground, and any code without a case of its own, gets the clear fill.
QColor FillOf(Byte terrain) {
  switch (terrain) {
    case kBroken:
      return kBrokenFill;
    case kWoods:
      return kWoodsFill;
    case kMarsh:
      return kMarshFill;
    case kRough:
      return kRoughFill;
    case kImpassable:
      return kImpassableFill;
    case kSea:
      return kSeaFill;
    default:
      return kClearFill;
  }
}

// Cosmetic scatter of the terrain marks: a fixed hash of the hex, so the same map always
// draws the same picture.
double Jitter(int X, int Y, int k) {
  std::uint32_t h = static_cast<std::uint32_t>(X) * 73856093u ^
                    static_cast<std::uint32_t>(Y) * 19349663u ^
                    static_cast<std::uint32_t>(k) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Four decimal digits from 0 to 0.9999: a hash ending in 2500 gives 0.25, and 1 is never
  // reached.
  return (h % 10000) / 10000.0;
}

QPointF Q(PixelPoint p) {
  return {p.x, p.y};
}

QPolygonF HexPolygon(int X, int Y) {
  QPolygonF poly;
  for (PixelPoint p : HexOutline(X, Y)) poly << Q(p);
  return poly;
}

// The serif hint steers Qt to a similar face when the named one is not installed. Sizes are in
// pixels, so lettering keeps its scale against the hexes, and are rounded because Qt takes whole
// pixels: 19.4 becomes 19.
QFont MapFont(double pixels, bool italic = false, bool bold = false) {
  QFont f(QStringLiteral("EB Garamond"));
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(static_cast<int>(std::lround(pixels)));
  f.setItalic(italic);
  f.setBold(bold);
  return f;
}

// Text with a halo of paper around it, so it stays legible over rivers and roads.
void HaloText(QPainter& p, QPointF baseline, const QString& text, const QFont& font, QColor ink,
              double halo, double spacing = 0) {
  QFont f = font;
  if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  QPainterPath path;
  path.addText(baseline, f, text);
  // The pen straddles the outline, so a halo of 5 reaches 2.5 pixels beyond the letters. It goes
  // down before the fill, which then covers its inner half.
  if (halo > 0) {
    QPen pen(QColor(kPaper.red(), kPaper.green(), kPaper.blue(), 220), halo);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(path, pen);
  }
  p.fillPath(path, ink);
}

void DrawTree(QPainter& p, QPointF at, double s) {
  p.setPen(QPen(QColor(0x4E, 0x5E, 0x32), 1.6));
  p.drawLine(at, at + QPointF(0, 5 * s));
  p.setBrush(QColor(0x7E, 0x96, 0x5A));
  p.setPen(QPen(QColor(0x46, 0x58, 0x2C), 1.2));
  p.drawEllipse(at + QPointF(0, -2 * s), 5.5 * s, 5.5 * s);
}

// The brush is cleared because the path would otherwise be filled with whatever colour the last
// mark left set.
void DrawHill(QPainter& p, QPointF at, double s) {
  QPainterPath path;
  path.moveTo(at + QPointF(-9 * s, 3 * s));
  path.quadTo(at + QPointF(0, -9 * s), at + QPointF(9 * s, 3 * s));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x8A, 0x6C, 0x40), 1.8));
  p.drawPath(path);
}

void DrawPeak(QPainter& p, QPointF at, double s) {
  QPolygonF peak;
  peak << at + QPointF(-10 * s, 6 * s) << at + QPointF(0, -9 * s) << at + QPointF(10 * s, 6 * s);
  p.setBrush(QColor(0xB0, 0x90, 0x66));
  p.setPen(QPen(QColor(0x6A, 0x4C, 0x2C), 1.6));
  p.drawPolygon(peak);
  QPolygonF shade;
  shade << at + QPointF(0, -9 * s) << at + QPointF(10 * s, 6 * s) << at + QPointF(2 * s, 6 * s);
  p.setBrush(QColor(0x8C, 0x6E, 0x48));
  p.setPen(Qt::NoPen);
  p.drawPolygon(shade);
}

void DrawTuft(QPainter& p, QPointF at, double s) {
  p.setPen(QPen(QColor(0x4C, 0x7A, 0x8C), 1.5));
  p.drawLine(at + QPointF(-9 * s, 0), at + QPointF(9 * s, 0));
  p.setPen(QPen(QColor(0x5A, 0x70, 0x3C), 1.3));
  for (int k = -1; k <= 1; ++k)
    p.drawLine(at + QPointF(k * 3 * s, -1), at + QPointF(k * 4.5 * s, -7 * s));
}

void DrawTerrainMarks(QPainter& p, int X, int Y, Byte terrain) {
  PixelPoint c = HexCentre(X, Y);
  int marks = terrain == kWoods ? 5 : terrain == kMarsh ? 4 : terrain == kImpassable ? 0 : 3;
  for (int k = 0; k < marks; ++k) {
    // Each mark keeps to its own sector, so jitter cannot pile them up: with five marks, mark 1
    // falls between 72 and 144 degrees.
    double angle = (k + Jitter(X, Y, k)) * 2 * M_PI / marks;
    // In woods and marsh the first mark sits at the centre; the others lie 18 to 30 pixels out,
    // which keeps them inside the hex. The offsets 7 and 13 give radius and size hash inputs that
    // no angle uses.
    double radius = k == 0 && marks > 3 ? 0 : 18 + 12 * Jitter(X, Y, k + 7);
    QPointF at(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle) * 0.85);
    double s = 0.85 + 0.3 * Jitter(X, Y, k + 13);
    switch (terrain) {
      case kWoods:
        DrawTree(p, at, s);
        break;
      case kBroken:
        DrawHill(p, at, s);
        break;
      case kRough:
        DrawPeak(p, at, s);
        break;
      case kMarsh:
        DrawTuft(p, at, s);
        break;
      default:
        break;
    }
  }
}

std::array<QPointF, 2> SideLine(int X, int Y, int dir) {
  auto s = HexSide(X, Y, dir);
  return {Q(s[0]), Q(s[1])};
}

QPointF SideMiddle(int X, int Y, int dir) {
  auto s = SideLine(X, Y, dir);
  return (s[0] + s[1]) / 2;
}

// Visits sides 1 to 3 only, the top and the two right-hand ones, because sides 4 to 6 are sides 1
// to 3 of the neighbours; a shared side is thus drawn once per pass. The pale banks of the whole
// map go down in the first pass, so no bank can cover the water of an adjoining side.
void DrawRivers(QPainter& p, const TMap& map) {
  for (int pass = 0; pass < 2; ++pass)
    for (int X = 1; X <= 43; ++X)
      for (int Y = 1; Y <= 32; ++Y)
        for (int dir = 1; dir <= 3; ++dir) {
          Byte v = map[X][Y].River[dir];
          if (v == 0) continue;
          bool major = v == kMajorRiver;
          auto s = SideLine(X, Y, dir);
          // A major river is 8 pixels of water on a 13-pixel bank, leaving 2.5 pixels of bank on
          // either side; a lesser one is 4.5 on 8.
          QPen pen(pass == 0 ? QColor(0xD6, 0xE4, 0xEE) : kRiver,
                   pass == 0 ? (major ? 13 : 8) : (major ? 8 : 4.5));
          pen.setCapStyle(Qt::RoundCap);
          p.setPen(pen);
          p.drawLine(s[0], s[1]);
        }
}

// Each hex draws its own half of a road, from its centre to the middle of the side, and the
// neighbour's matching exit supplies the other half.
void DrawRoads(QPainter& p, const TMap& map) {
  // Casing under every road first, then the roads, so junctions join cleanly.
  for (int pass = 0; pass < 2; ++pass)
    for (int X = 1; X <= 43; ++X)
      for (int Y = 1; Y <= 32; ++Y) {
        const TerrainMap& cell = map[X][Y];
        // Road[0] is the class of the hex's road: 0 for none, 1 for a main road.
        if (cell.Road[0] == 0) continue;
        bool main = cell.Road[0] == 1;
        QPointF c = Q(HexCentre(X, Y));
        for (int dir = 1; dir <= 6; ++dir) {
          if (cell.Road[dir] == 0) continue;
          auto n = NeighbourOf(X, Y, dir);
          // A segment is main only when both hexes are, which gives the same answer from either
          // side, so the two halves match. OnMap comes first because an exit may lead off the map,
          // where the neighbour is no valid index.
          bool otherMain = OnMap(n[0], n[1]) && map[n[0]][n[1]].Road[0] == 1;
          bool segMain = main && otherMain;
          QPen pen;
          if (pass == 0) {
            pen = QPen(kRoadCasing, segMain ? 8 : 4.5);
          } else {
            pen = QPen(segMain ? kMainRoad : kLesserRoad, segMain ? 4.5 : 2.2);
          }
          pen.setCapStyle(Qt::RoundCap);
          p.setPen(pen);
          // A lesser road gets a pale band as wide as its casing, then a thin dark line along the
          // middle. The pen must be set back before that line is drawn.
          if (pass == 1 && !segMain) {
            p.setPen(QPen(QColor(0xE8, 0xD2, 0xA8), 4.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c, SideMiddle(X, Y, dir));
            p.setPen(pen);
          }
          p.drawLine(c, SideMiddle(X, Y, dir));
        }
      }
}

void DrawBridges(QPainter& p, const TMap& map) {
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y)
      for (int dir = 1; dir <= 3; ++dir) {
        const TerrainMap& cell = map[X][Y];
        if (cell.River[dir] == 0 || cell.Road[dir] == 0) continue;
        auto s = SideLine(X, Y, dir);
        QPointF mid = (s[0] + s[1]) / 2;
        QPointF along = (s[1] - s[0]);
        double len = std::hypot(along.x(), along.y());
        // Unit vectors along the river and at right angles to it. For the top side, along is (1,
        // 0) and across is (0, 1), so the parapets stand 6 pixels left and right of the middle and
        // run 9 pixels up and down from it.
        along /= len;
        QPointF across(-along.y(), along.x());
        // Two parapets either side of the road, running across the river.
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::FlatCap));
        for (int side : {-1, 1}) {
          QPointF off = along * (6.0 * side);
          p.drawLine(mid + off - across * 9, mid + off + across * 9);
        }
      }
}

// The works go down first and the town disc over them. The radius grows with size: 8.2 pixels for
// size 1, 17 for size 5. DrawTownName repeats this formula and the reach of the works, so the two
// must change together.
void DrawTown(QPainter& p, const Town& t, bool capital) {
  QPointF c = Q(HexCentre(t.hex.X, t.hex.Y));
  double r = 6 + 2.2 * t.size;
  if (t.fort >= 2) {
    // A bastioned trace round a fortress.
    QPolygonF star;
    // Sixteen corners alternate between 9 and 4 pixels outside the disc, making an eight-pointed
    // star with its first point at the top.
    for (int k = 0; k < 16; ++k) {
      double a = k * M_PI / 8 - M_PI / 2;
      double rr = (k % 2 == 0) ? r + 9 : r + 4;
      star << c + QPointF(rr * std::cos(a), rr * std::sin(a));
    }
    p.setBrush(QColor(0xE4, 0xD6, 0xB2));
    p.setPen(QPen(kInk, 1.8));
    p.drawPolygon(star);
  } else if (t.fort == 1) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.6));
    p.drawEllipse(c, r + 4, r + 4);
  }
  p.setBrush(kTownRed);
  p.setPen(QPen(kInk, 2));
  p.drawEllipse(c, r, r);
  if (capital) {
    p.setBrush(QColor(0xE8, 0xC8, 0x5A));
    p.setPen(QPen(kInk, 1.2));
    p.drawEllipse(c, r * 0.45, r * 0.45);
  }
}

void DrawTownName(QPainter& p, const Town& t) {
  QPointF c = Q(HexCentre(t.hex.X, t.hex.Y));
  double r = 6 + 2.2 * t.size;
  QFont font = MapFont(15 + 2.2 * t.size, false, t.size >= 4);
  QString name = QString::fromStdString(t.name);
  double w = QFontMetricsF(font).horizontalAdvance(name);
  double top = (t.fort >= 2 ? 9 : t.fort == 1 ? 4 : 0);
  // The baseline lies 5 pixels above the symbol. A size 3 town with a star has a radius of 12.6,
  // so its name sits 26.6 pixels above the centre.
  HaloText(p, c + QPointF(-w / 2, -r - top - 5), name, font, kInk, 5);
}

// The centre of the hexes an area still holds after later areas were laid over it.
bool AreaMiddle(const Geography& g, const TMap& map, std::size_t i, QPointF& out) {
  std::vector<PixelPoint> poly;
  for (LatLon pt : g.areas[i].points) poly.push_back(g.Pixels(pt));
  double sx = 0, sy = 0;
  int n = 0;
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      PixelPoint c = HexCentre(X, Y);
      bool inside = false;
      // Even-odd test: an outline edge crossed by a ray running right from the hex centre flips
      // the answer. b trails a by one and starts at the last corner, so the closing edge is
      // included. Comparing the heights first also rules out level edges, where the division would
      // have a zero divisor.
      for (std::size_t a = 0, b = poly.size() - 1; a < poly.size(); b = a++)
        if ((poly[a].y > c.y) != (poly[b].y > c.y) &&
            c.x < (poly[b].x - poly[a].x) * (c.y - poly[a].y) / (poly[b].y - poly[a].y) + poly[a].x)
          inside = !inside;
      // Hexes whose terrain a later area changed no longer pull the name towards them.
      if (!inside || map[X][Y].Terrain != g.areas[i].terrain) continue;
      sx += c.x;
      sy += c.y;
      ++n;
    }
  // An area with fewer than three hexes left goes unnamed, which also keeps n from being zero
  // below.
  if (n < 3) return false;
  out = QPointF(sx / n, sy / n);
  return true;
}

void DrawAreaNames(QPainter& p, const Geography& g, const TMap& map) {
  for (std::size_t i = 0; i < g.areas.size(); ++i) {
    QPointF mid;
    if (!AreaMiddle(g, map, i, mid)) continue;
    QString name = QString::fromStdString(g.areas[i].name).toUpper();
    QFont font = MapFont(g.areas[i].terrain == kImpassable ? 34 : 22, true);
    // The spacing is set before measuring and equals the 3 passed to HaloText, so the name is
    // centred at its drawn width.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    double w = QFontMetricsF(font).horizontalAdvance(name);
    HaloText(p, mid + QPointF(-w / 2, 8), name, font, QColor(0x4A, 0x3A, 0x22, 200), 0, 3);
  }
}

void DrawRiverNames(QPainter& p, const Geography& g, const HexMap& m) {
  // Rivers and lines are paired by index, so riverLines must keep the order of g.rivers.
  for (std::size_t i = 0; i < g.rivers.size() && i < m.riverLines.size(); ++i) {
    const auto& line = m.riverLines[i];
    // The longest stretch inside the picture carries the name.
    double best = 0;
    std::size_t at = line.size();
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      PixelPoint a = line[k], b = line[k + 1];
      PixelPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      if (mid.x < 60 || mid.y < 60 || mid.x > kMapPictureWidth - 60 ||
          mid.y > kMapPictureHeight - 60)
        continue;
      double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len > best) {
        best = len;
        at = k;
      }
    }
    if (at == line.size() || best < 150) continue;
    PixelPoint a = line[at], b = line[at + 1];
    double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
    // Turn the text by half a circle when it would stand on its head: 135 degrees becomes -45.
    if (angle > 90) angle -= 180;
    if (angle < -90) angle += 180;
    QFont font = MapFont(g.rivers[i].value == kMajorRiver ? 26 : 20, true);
    QString name = QString::fromStdString(g.rivers[i].name);
    double w = QFontMetricsF(font).horizontalAdvance(name);
    p.save();
    p.translate((a.x + b.x) / 2, (a.y + b.y) / 2);
    p.rotate(angle);
    HaloText(p, QPointF(-w / 2, -14), name, font, QColor(0x2A, 0x55, 0x8C), 4, 1);
    p.restore();
  }
}

void DrawCartouche(QPainter& p, const Geography& g) {
  QRectF box(40, 40, 760, 300);
  p.setBrush(QColor(0xF4, 0xEB, 0xD2, 235));
  p.setPen(QPen(kInk, 3));
  p.drawRect(box);
  p.setPen(QPen(kInk, 1));
  p.drawRect(box.adjusted(8, 8, -8, -8));
  QFont title = MapFont(50, false, true);
  HaloText(p, QPointF(70, 115), QStringLiteral("Central Germany"), title, kInk, 0, 2);
  QFont sub = MapFont(32, true);
  HaloText(p, QPointF(72, 162), QStringLiteral("The Campaign of October 1806"), sub, kInk, 0);
  // Scale bar: the projection keeps the same number of pixels to the kilometre across and
  // down the map.
  double pxPerKm = g.frame.pxPerDegLat / 111.2;
  double x0 = 72, y0 = 240;
  for (int k = 0; k < 5; ++k) {
    QRectF seg(x0 + k * 10 * pxPerKm, y0, 10 * pxPerKm, 12);
    p.setBrush(k % 2 == 0 ? kInk : QColor(0xF4, 0xEB, 0xD2));
    p.setPen(QPen(kInk, 1.5));
    p.drawRect(seg);
  }
  QFont small = MapFont(20);
  for (int k = 0; k <= 5; ++k)
    HaloText(p, QPointF(x0 + k * 10 * pxPerKm - 6, y0 + 38), QString::number(k * 10), small, kInk,
             0);
  HaloText(p, QPointF(x0 + 50 * pxPerKm + 22, y0 + 12), QStringLiteral("km"), small, kInk, 0);
  // The 94 pixels between a hex's flat top and bottom, turned into kilometres and shown as a whole
  // number; at 10 pixels to the kilometre it would read 9.
  double km = kHexPixH / pxPerKm;
  HaloText(
      p, QPointF(x0, y0 + 70),
      QStringLiteral("One hex across: %1 km, about one and a half German miles").arg(km, 0, 'f', 0),
      small, kInk, 0);
  // North arrow.
  QPointF n(730, 250);
  QPolygonF arrow;
  arrow << n + QPointF(0, -70) << n + QPointF(18, 20) << n + QPointF(0, 8) << n + QPointF(-18, 20);
  p.setBrush(kInk);
  p.setPen(QPen(kInk, 1.5));
  p.drawPolygon(arrow);
  HaloText(p, n + QPointF(-11, -80), QStringLiteral("N"), MapFont(30, false, true), kInk, 0);
}

}  // namespace

namespace {

QtMessageHandler gPreviousHandler = nullptr;

// The tool has no session of its own, so Qt's remark that it has no runtime folder is
// noise in every build; everything else Qt says is passed on.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("XDG_RUNTIME_DIR"))) return;
  if (gPreviousHandler != nullptr) {
    gPreviousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

GuiSession::GuiSession() {
  // When an application already exists app_ stays empty, which tells the destructor that there is
  // nothing to undo.
  if (QGuiApplication::instance() != nullptr) return;
  // Installed before the application is created, so that messages from its start-up are filtered
  // too.
  gPreviousHandler = qInstallMessageHandler(QuietHandler);
  // The tool runs without a display: draw on the offscreen platform unless the caller
  // chose another one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt refers to argc and argv for as long as the application lives, so they must outlast this
  // constructor.
  static int argc = 1;
  static char name[] = "korvane-tool";
  static char* argv[] = {name, nullptr};
  app_ = std::make_unique<QGuiApplication>(argc, argv);
}

GuiSession::~GuiSession() {
  if (!app_) return;
  // The application ends before the old handler is put back, so what it says while closing still
  // goes through the filter.
  app_.reset();
  qInstallMessageHandler(gPreviousHandler);
}

void WriteMapPicture(const Geography& g, const HexMap& m, const fs::path& file) {
  const TMap& map = *m.map;
  QImage image(kMapPictureWidth, kMapPictureHeight, QImage::Format_RGB32);
  image.fill(kPaper);
  QPainter p(&image);

  // Terrain, hex by hex, exactly as the rules see it.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      QColor fill = FillOf(map[X][Y].Terrain);
      p.setBrush(fill);
      p.setPen(QPen(fill, 1));
      p.drawPolygon(HexPolygon(X, Y));
    }
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      Byte t = map[X][Y].Terrain;
      if (t == kImpassable) {
        p.save();
        p.setClipPath([&] {
          QPainterPath path;
          path.addPolygon(HexPolygon(X, Y));
          return path;
        }());
        p.setPen(QPen(QColor(0x8E, 0x88, 0x7C), 1.5));
        PixelPoint c = HexCorner(X, Y);
        for (int k = -4; k <= 6; ++k)
          p.drawLine(QPointF(c.x - 30 + k * 16, c.y + 94), QPointF(c.x - 30 + k * 16 + 94, c.y));
        p.restore();
      } else {
        DrawTerrainMarks(p, X, Y, t);
      }
    }
  // A faint grid, so the terrain reads as hexes.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x6A, 0x58, 0x3C, 40), 1));
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) p.drawPolygon(HexPolygon(X, Y));

  DrawAreaNames(p, g, map);
  DrawRivers(p, map);
  DrawRoads(p, map);
  DrawBridges(p, map);
  for (const auto& [number, t] : g.towns)
    DrawTown(p, t, number == kBerlin || number == kSaxonCapital);
  DrawRiverNames(p, g, m);
  for (const auto& [number, t] : g.towns) DrawTownName(p, t);
  DrawCartouche(p, g);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 6));
  p.drawRect(QRectF(3, 3, kMapPictureWidth - 6, kMapPictureHeight - 6));
  p.end();
  if (!image.save(QString::fromStdString(file.string()), "PNG"))
    throw SourceError(file.string() + ": cannot be written");
}

void WriteJumpMap(const Geography& g, const HexMap& m, const fs::path& file) {
  const TMap& map = *m.map;
  QImage image(kJumpMapWidth, kJumpMapHeight, QImage::Format_RGB32);
  image.fill(kPaper);
  QPainter p(&image);
  // Three pixels to a hex column and three to a row: the overview's clicks turn a pixel
  // into the hex at the top-left of the view by exactly that rule.
  p.scale(3.0 / kHexPixW, 3.0 / kHexPixH);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      QColor fill = FillOf(map[X][Y].Terrain);
      if (map[X][Y].Terrain == kWoods) fill = fill.darker(112);
      if (map[X][Y].Terrain == kRough) fill = fill.darker(110);
      p.setBrush(fill);
      p.setPen(Qt::NoPen);
      p.drawPolygon(HexPolygon(X, Y));
    }
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y)
      for (int dir = 1; dir <= 3; ++dir) {
        Byte v = map[X][Y].River[dir];
        if (v == 0) continue;
        QPen pen(v == kMajorRiver ? kRiver : QColor(0x6E, 0x98, 0xC4),
                 v == kMajorRiver ? 1.4 : 0.7);
        pen.setCosmetic(true);
        p.setPen(pen);
        auto s = SideLine(X, Y, dir);
        p.drawLine(s[0], s[1]);
      }
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      const TerrainMap& cell = map[X][Y];
      if (cell.Road[0] != 1) continue;
      for (int dir = 1; dir <= 6; ++dir) {
        if (cell.Road[dir] == 0) continue;
        QPen pen(QColor(0xA8, 0x5A, 0x3C, 150), 0.6);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(Q(HexCentre(X, Y)), SideMiddle(X, Y, dir));
      }
    }
  p.resetTransform();
  for (const auto& [number, t] : g.towns) {
    PixelPoint c = HexCentre(t.hex.X, t.hex.Y);
    QPointF at(c.x * 3.0 / kHexPixW, c.y * 3.0 / kHexPixH);
    bool capital = number == kBerlin || number == kSaxonCapital;
    double r = capital ? 1.9 : t.size >= 4 ? 1.3 : 0.9;
    p.setPen(Qt::NoPen);
    p.setBrush(capital ? QColor(0xB0, 0x10, 0x10) : kTownRed);
    p.drawEllipse(at, r, r);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 1));
  p.drawRect(QRectF(0.5, 0.5, kJumpMapWidth - 1, kJumpMapHeight - 1));
  p.end();
  if (!image.save(QString::fromStdString(file.string()), "PNG"))
    throw SourceError(file.string() + ": cannot be written");
}

}  // namespace korvane::campaign
