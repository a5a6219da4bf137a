#include "ui/artwork.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <system_error>

namespace korvane::ui {

namespace {

const QColor kParchment(0xF4, 0xEC, 0xD4);
const QColor kInk(0x22, 0x1A, 0x12);

// Colours of the armies as the period's maps tinted them.
struct Colours {
  QColor main;
  QColor allied;
  QColor russian;
};
const Colours kFrenchColours{QColor(0x25, 0x45, 0x9A), QColor(0x6C, 0x9E, 0xD6),
                             QColor(0x25, 0x45, 0x9A)};
const QColor kPrussianColour(0x30, 0x33, 0x3B);
const QColor kSaxonColour(0x3F, 0x7A, 0x45);
const QColor kRussianColour(0x2C, 0x5A, 0x30);
const QColor kGold(0xC8, 0x9B, 0x2C);

// Selects the shape only; colour and guard status are held apart in SymbolDesign, so one shape
// serves several nationalities.
enum class Kind {
  Plain,
  ArmyHQ,
  CorpsHQ,
  Infantry,
  LightCavalry,
  HeavyCavalry,
  Artillery,
  Depot,
  Hospital,
  Wagon
};

struct SymbolDesign {
  Kind kind = Kind::Plain;
  QColor colour;
  bool guard = false;
};

// Translates a side and a picture number into a design. Numbers 1 to 11 use the side's own colour,
// 12 to 14 its ally's, and 15 to 17 the Russian green whichever side is given. Zero and unknown
// numbers give a plain counter. Any side but 1 counts as Prussian.
SymbolDesign DesignOf(int side, int pic) {
  const QColor own = side == 1 ? kFrenchColours.main : kPrussianColour;
  const QColor ally = side == 1 ? kFrenchColours.allied : kSaxonColour;
  switch (pic) {
    case 1:
      return {Kind::ArmyHQ, own};
    case 2:
      return {Kind::Depot, own};
    case 3:
      return {Kind::Hospital, own};
    case 4:
      return {Kind::Wagon, own};
    case 5:
      return {Kind::CorpsHQ, own};
    case 6:
      return {Kind::Infantry, own};
    case 7:
      return {Kind::LightCavalry, own};
    case 8:
      return {Kind::HeavyCavalry, own};
    case 9:
      return {Kind::Artillery, own};
    // The last field marks a guard unit: same shape as the line unit, but with gold borders.
    case 10:
      return {Kind::Infantry, own, true};
    case 11:
      return {Kind::HeavyCavalry, own, true};
    case 12:
      return {Kind::CorpsHQ, ally};
    case 13:
      return {Kind::Infantry, ally};
    case 14:
      return {Kind::LightCavalry, ally};
    case 15:
      return {Kind::CorpsHQ, kRussianColour};
    case 16:
      return {Kind::Infantry, kRussianColour};
    case 17:
      return {Kind::LightCavalry, kRussianColour};
    default:
      return {Kind::Plain, own};
  }
}

// The counter every formation stands on: parchment with a border in the army's colour,
// so the black and red texts written over it stay legible on any terrain.
void DrawPlate(QPainter& p, const QRectF& r, const QColor& colour, bool guard) {
  // The outer ink line comes first with the parchment fill, then the coloured border without a
  // fill. Inset by 2.5 and 2.6 wide, the border begins 1.2 inside the edge and leaves the ink
  // line, which reaches 0.6 inwards, visible.
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kParchment);
  p.drawRoundedRect(r, 4, 4);
  p.setPen(QPen(guard ? kGold : colour, 2.6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
}

// The unit-type box of the period's staff maps: crossed belts for foot, a sabre stroke
// for horse, a round shot for guns.
void DrawTypeBox(QPainter& p, const QRectF& box, const SymbolDesign& d) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(d.colour);
  p.drawRect(box);
  QPen mark(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap);
  p.setPen(mark);
  p.setBrush(Qt::NoBrush);
  // The marks are kept 3 pixels inside the box, so their thick round ends do not run over its
  // outline.
  const QRectF in = box.adjusted(3, 3, -3, -3);
  switch (d.kind) {
    case Kind::Infantry:
      p.drawLine(in.topLeft(), in.bottomRight());
      p.drawLine(in.bottomLeft(), in.topRight());
      break;
    case Kind::LightCavalry:
      p.drawLine(in.bottomLeft(), in.topRight());
      break;
    // Two nearly parallel strokes set heavy cavalry apart from the single stroke of light. In the
    // box MakeSymbol passes, they run from (11, 61) to (57, 21) and from (21, 61) to (57, 29).
    case Kind::HeavyCavalry:
      p.drawLine(in.bottomLeft(), in.topRight());
      p.drawLine(in.bottomLeft() + QPointF(10, 0), in.topRight() + QPointF(0, 8));
      break;
    case Kind::Artillery:
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawEllipse(in.center(), 8, 8);
      break;
    default:
      break;
  }
  if (d.guard) {
    p.setPen(QPen(kGold, 2.4));
    p.setBrush(Qt::NoBrush);
    // The gold frame lies 3 pixels outside the box, so it neither covers the mark nor touches the
    // plate's own border.
    p.drawRect(box.adjusted(-3, -3, 3, 3));
  }
}

// A headquarters: the command flag on its staff over the army's colour, with the
// echelon marks above (XXX a corps, XXXX an army).
void DrawHeadquarters(QPainter& p, const SymbolDesign& d, bool army) {
  const QRectF box(8, 17, 54, 44);
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(d.colour);
  p.drawRect(box);
  p.setPen(QPen(Qt::white, 2.2));
  p.drawLine(QPointF(18, 56), QPointF(18, 22));
  QPolygonF flag;
  flag << QPointF(19, 22) << QPointF(52, 27) << QPointF(19, 38);
  // An army flies a gold pennant with a white one below it, a corps a single white one, so the two
  // differ even where the echelon marks are hard to read.
  p.setBrush(army ? kGold : QColor(Qt::white));
  p.setPen(QPen(Qt::white, 1));
  p.drawPolygon(flag);
  if (army) {
    QPolygonF second;
    second << QPointF(19, 40) << QPointF(44, 45) << QPointF(19, 50);
    p.setBrush(Qt::white);
    p.drawPolygon(second);
  }
  p.setPen(QPen(kInk, 2.2));
  const int marks = army ? 4 : 3;
  for (int i = 0; i < marks; ++i) {
    // Spaces the crosses 10 apart about x = 35, the middle of the box. Four start at 15, 25, 35
    // and 45, three at 20, 30 and 40. They span y 6 to 14, above the box top at 17.
    const double x = 35 - marks * 5 + i * 10;
    p.drawLine(QPointF(x, 6), QPointF(x + 7, 14));
    p.drawLine(QPointF(x, 14), QPointF(x + 7, 6));
  }
}

// Depot and hospital plates are smaller than the 87-pixel plates of the formations; the rest of
// the image stays transparent.
void DrawDepot(QPainter& p, const QColor& colour) {
  DrawPlate(p, QRectF(1, 1, 72, 76), colour, false);
  // A magazine: a long store with a pitched roof and barrels at its door.
  p.setPen(QPen(kInk, 1.3));
  p.setBrush(QColor(0xD8, 0xC0, 0x90));
  p.drawRect(QRectF(12, 26, 50, 26));
  QPolygonF roof;
  // Drawn after the wall and reaching one pixel below its top, so the roof covers the wall's upper
  // edge.
  roof << QPointF(8, 27) << QPointF(37, 9) << QPointF(66, 27);
  p.setBrush(colour);
  p.drawPolygon(roof);
  p.setBrush(kInk);
  p.drawRect(QRectF(32, 38, 10, 14));
  p.setBrush(QColor(0x9A, 0x6A, 0x38));
  p.drawEllipse(QRectF(15, 41, 10, 11));
  p.drawEllipse(QRectF(49, 41, 10, 11));
}

void DrawHospital(QPainter& p, const QColor& colour) {
  DrawPlate(p, QRectF(1, 1, 76, 86), colour, false);
  p.setPen(QPen(kInk, 1.3));
  p.setBrush(QColor(0xEE, 0xE4, 0xCC));
  p.drawRect(QRectF(14, 30, 50, 30));
  QPolygonF roof;
  roof << QPointF(10, 31) << QPointF(39, 12) << QPointF(68, 31);
  p.setBrush(colour);
  p.drawPolygon(roof);
  // The cross is two overlapping bars, both centred on (39, 46). Without a pen they merge into one
  // shape; an outline would draw lines through its middle.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xC0, 0x18, 0x18));
  p.drawRect(QRectF(34, 34, 10, 24));
  p.drawRect(QRectF(27, 41, 24, 10));
}

void DrawWagon(QPainter& p, const QColor& colour) {
  DrawPlate(p, QRectF(1, 1, 86, 86), colour, false);
  p.setPen(QPen(kInk, 1.3));
  p.setBrush(QColor(0x9A, 0x6A, 0x38));
  p.drawRect(QRectF(14, 32, 56, 12));
  // The canvas tilt in the army's colour.
  QPainterPath tilt;
  tilt.moveTo(16, 32);
  // The control points at y = 8 only pull the curve upwards: its top is at (32 + 3*8 + 3*8 + 32) /
  // 8 = 14.
  tilt.cubicTo(18, 8, 66, 8, 68, 32);
  tilt.closeSubpath();
  p.setBrush(colour);
  p.drawPath(tilt);
  p.setBrush(QColor(0x5A, 0x3A, 0x20));
  // The wheels come after the wagon's body, so they overlap its lower edge.
  p.drawEllipse(QPointF(24, 48), 7, 7);
  p.drawEllipse(QPointF(60, 48), 7, 7);
  p.drawLine(QPointF(70, 38), QPointF(84, 34));
}

// Makes one counter of kSymbolSize square. The kind decides both the plate's size and what is
// drawn on it; the plate always goes first because its fill would cover anything beneath.
QImage MakeSymbol(int side, int pic) {
  QImage img(kSymbolSize, kSymbolSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it has to be cleared before painting; what is not drawn
  // on stays transparent.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const SymbolDesign d = DesignOf(side, pic);
  switch (d.kind) {
    case Kind::Depot:
      DrawDepot(p, d.colour);
      break;
    case Kind::Hospital:
      DrawHospital(p, d.colour);
      break;
    case Kind::Wagon:
      DrawWagon(p, d.colour);
      break;
    case Kind::ArmyHQ:
    case Kind::CorpsHQ:
      DrawPlate(p, QRectF(1, 1, 87, 87), d.colour, d.guard);
      DrawHeadquarters(p, d, d.kind == Kind::ArmyHQ);
      break;
    case Kind::Plain:
      DrawPlate(p, QRectF(1, 1, 87, 87), d.colour, false);
      break;
    // Infantry, both kinds of cavalry and artillery end up here and share one plate and box;
    // DrawTypeBox tells them apart.
    default:
      DrawPlate(p, QRectF(1, 1, 87, 87), d.colour, d.guard);
      DrawTypeBox(p, QRectF(8, 18, 52, 46), d);
      break;
  }
  return img;
}

QImage MakeLabel(const std::string& name) {
  QImage img(kLabelWidth, kLabelHeight, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // A town without a name gets a fully transparent label of the normal size, so it can be drawn
  // like the others and shows nothing.
  if (name.empty()) return img;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = BlackletterFont(21);
  const QString text = FromGameText(name);
  QFontMetricsF fm(font);
  // The label stands where the map prints the town's own name, above the town's hex
  // centre (95, 75 in the label), and covers it with the period lettering.
  constexpr double kCentreX = 95;
  constexpr double kCentreY = 51;
  // Shrinks the lettering a pixel at a time until it fits 2 * 95 - 20 = 170 pixels, but not below
  // 11; a name still wider at that size is left as it is. The metrics belong to the font they were
  // built from, so they are made anew after each change.
  while (fm.horizontalAdvance(text) > 2 * kCentreX - 20 && font.pixelSize() > 11) {
    font.setPixelSize(font.pixelSize() - 1);
    fm = QFontMetricsF(font);
  }
  const double w = fm.horizontalAdvance(text);
  // drawText takes the baseline, not the middle. With an ascent of 16 and a descent of 6 the
  // baseline is 51 + 5 = 56, so the text runs from 40 to 62, centred on 51.
  const double baseline = kCentreY + (fm.ascent() - fm.descent()) / 2;
  // The band follows the measured text with 7 pixels to spare on each side: a text 100 wide gets a
  // band from x = 38, 114 wide. It is painted first, with the name on top.
  const QRectF band(kCentreX - w / 2 - 7, kCentreY - 13, w + 14, 26);
  p.setPen(QPen(QColor(0x5A, 0x3A, 0x22), 1));
  p.setBrush(QColor(0xF6, 0xEE, 0xD8));
  p.drawRoundedRect(band, 5, 5);
  p.setPen(QColor(0x6A, 0x12, 0x12));
  p.setFont(font);
  p.drawText(QPointF(kCentreX - w / 2, baseline), text);
  return img;
}

QImage MakeSwords() {
  QImage img(kSwordsSize, kSwordsSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(kSwordsSize / 2.0, kSwordsSize / 2.0);
  // The smoke and fire of the battle behind the sabres.
  QPolygonF burst;
  // Twenty-four points, 15 degrees apart, alternate between radius 62 and 40 and so form a star
  // with twelve spikes.
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    const double r = (i % 2 == 0) ? 62 : 40;
    burst << c + QPointF(std::cos(a) * r, std::sin(a) * r);
  }
  p.setPen(QPen(QColor(0x7A, 0x10, 0x08), 2));
  // The alpha below 255 lets a little of the map show through the fire.
  p.setBrush(QColor(0xE8, 0x6A, 0x1C, 215));
  p.drawPolygon(burst);
  p.setBrush(QColor(0xF8, 0xD0, 0x40, 230));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, 26, 26);
  // The same upright sabre is drawn twice, turned 45 degrees to the left and to the right about
  // the centre. Without save and restore the second turn would add to the first and leave that
  // sabre upright.
  for (int s : {-1, 1}) {
    p.save();
    p.translate(c);
    p.rotate(45.0 * s);
    QPainterPath blade;
    blade.moveTo(-4, 40);
    blade.lineTo(-4, -62);
    blade.quadTo(0, -74, 5, -62);
    blade.lineTo(4, 40);
    blade.closeSubpath();
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(0xE4, 0xE8, 0xEE));
    p.drawPath(blade);
    p.setBrush(kGold);
    p.drawRect(QRectF(-14, 38, 28, 6));
    p.setBrush(QColor(0x4A, 0x2A, 0x14));
    p.drawRect(QRectF(-4, 44, 8, 20));
    p.restore();
  }
  return img;
}

QImage MakeArrow(int direction, bool corps) {
  QImage img(kArrowSize, kArrowSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The origin is moved to the middle before rotating, because rotate turns about the origin; the
  // arrow then spins in place.
  p.translate(kArrowSize / 2.0, kArrowSize / 2.0);
  // Direction 1 is north; each further direction turns 60 degrees clockwise.
  p.rotate(60.0 * (direction - 1));
  QPolygonF arrow;
  // The tip is at y = -11, and y grows downwards, so the unrotated arrow points up. Direction 4
  // turns it by 180 degrees, to the south.
  arrow << QPointF(0, -11) << QPointF(8, -1) << QPointF(3, -1) << QPointF(3, 10) << QPointF(-3, 10)
        << QPointF(-3, -1) << QPointF(-8, -1);
  p.setPen(QPen(Qt::white, 1.6));
  p.setBrush(corps ? QColor(0x1A, 0x2F, 0x8A) : QColor(0xB0, 0x14, 0x14));
  p.drawPolygon(arrow);
  return img;
}

// The tool column's pictograms, engraved on the parchment of the buttons. Each is drawn on
// a 26-pixel square by a painter that starts with the fine round engraving pen and no fill.
const QColor kEngraving(0x2A, 0x1C, 0x10);
const QColor kSealRed(0x9A, 0x18, 0x10);
const QColor kIconBlue(0x25, 0x45, 0x9A);
const QColor kCask(0x9A, 0x6A, 0x38);
const QColor kSand(0xD8, 0xC0, 0x90);
const QColor kLaurel(0x3A, 0x6A, 0x2A);

// A standard on its pole: the army or corps a Find tool looks for.
void DrawStandard(QPainter& p, const QColor& colour) {
  p.drawLine(7, 23, 7, 3);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(22, 8), QPointF(8, 13)}));
}

// The magnifying glass every Find tool lays over what it looks for; drawn last.
void DrawLens(QPainter& p) {
  // No fill, so whatever the tool looks for remains visible through the glass. The pen is not put
  // back afterwards, which is why the lens comes last.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kEngraving, 2));
  p.drawEllipse(QPointF(16, 16), 5, 5);
  p.drawLine(QPointF(20, 20), QPointF(24, 24));
}

// A written page with two lines of text, under the arrow of Load or Save.
void DrawPage(QPainter& p) {
  p.setBrush(kParchment);
  p.drawRect(5, 4, 16, 19);
  p.drawLine(8, 9, 18, 9);
  p.drawLine(8, 13, 18, 13);
}

QPen ArrowPen(const QColor& colour) {
  return QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap);
}

void DrawEndOrders(QPainter& p) {
  p.setPen(QPen(kSealRed, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(5, 14, 11, 20);
  p.drawLine(11, 20, 22, 6);
}

void DrawFindArmy(QPainter& p) {
  DrawStandard(p, kGold);
  DrawLens(p);
}

void DrawFindCorps(QPainter& p) {
  DrawStandard(p, kIconBlue);
  DrawLens(p);
}

// A small counter with the crossed belts that DrawTypeBox gives infantry.
void DrawFindDivision(QPainter& p) {
  p.setBrush(kIconBlue);
  p.drawRect(3, 4, 14, 10);
  p.setPen(QPen(Qt::white, 1.4));
  p.drawLine(4, 5, 16, 13);
  p.drawLine(4, 13, 16, 5);
  DrawLens(p);
}

void DrawFindCity(QPainter& p) {
  p.setBrush(kSealRed);
  p.drawRect(4, 8, 9, 12);
  p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(8.5, 2), QPointF(14, 8)}));
  DrawLens(p);
}

void DrawListDepots(QPainter& p) {
  p.setBrush(kCask);
  p.drawEllipse(QRectF(4, 6, 8, 14));
  p.drawEllipse(QRectF(14, 6, 8, 14));
  p.drawLine(4, 13, 22, 13);
}

void DrawSetSpeed(QPainter& p) {
  p.drawLine(6, 3, 20, 3);
  p.drawLine(6, 23, 20, 23);
  p.setBrush(kSand);
  // The outline passes through (13, 13) twice, which makes an hourglass of two triangles from a
  // single polygon.
  p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(19, 4), QPointF(13, 13), QPointF(19, 22),
                           QPointF(7, 22), QPointF(13, 13)}));
}

void DrawLoadGame(QPainter& p) {
  DrawPage(p);
  p.setPen(ArrowPen(kIconBlue));
  // Load's arrow has its tip at the top, (13, 15), and Save's at the bottom, (13, 22). The colour
  // differs too, so the two can be told apart at a glance.
  p.drawLine(13, 22, 13, 15);
  p.drawLine(10, 18, 13, 15);
  p.drawLine(16, 18, 13, 15);
}

void DrawSaveGame(QPainter& p) {
  DrawPage(p);
  p.setPen(ArrowPen(kSealRed));
  p.drawLine(13, 15, 13, 22);
  p.drawLine(10, 19, 13, 22);
  p.drawLine(16, 19, 13, 22);
}

void DrawVictoryReport(QPainter& p) {
  p.setPen(QPen(kLaurel, 1.8));
  // s mirrors the branch about x = 13: the same curve is bent to the left for -1 and to the right
  // for 1.
  for (int s : {-1, 1}) {
    QPainterPath branch;
    branch.moveTo(13, 23);
    branch.cubicTo(13 + s * 12, 18, 13 + s * 11, 8, 13 + s * 4, 3);
    p.drawPath(branch);
  }
  p.setPen(QPen(kGold, 2));
  p.drawEllipse(QPointF(13, 13), 3, 3);
}

void DrawCityNames(QPainter& p) {
  p.setFont(BlackletterFont(18));
  p.drawText(QRect(0, 0, 26, 26), Qt::AlignCenter, QStringLiteral("Aa"));
}

void DrawOpenChat(QPainter& p) {
  p.setBrush(kParchment);
  p.drawRoundedRect(QRectF(3, 4, 20, 13), 3, 3);
  p.drawPolygon(QPolygonF({QPointF(7, 17), QPointF(7, 23), QPointF(12, 17)}));
}

// Two counters, one of each side, the Prussian overlapping the French.
void DrawShowForces(QPainter& p) {
  p.setBrush(kFrenchColours.main);
  p.drawRect(3, 7, 14, 11);
  p.setBrush(kPrussianColour);
  p.drawRect(9, 11, 14, 11);
}

void DrawShowGrid(QPainter& p) {
  QPolygonF hex;
  // Corners at every 60 degrees from the right, starting at (23, 13), give a hexagon with flat
  // sides at top and bottom.
  for (int k = 0; k < 6; ++k)
    hex << QPointF(13 + 10 * std::cos(k * M_PI / 3), 13 + 10 * std::sin(k * M_PI / 3));
  p.drawPolygon(hex);
}

void DrawRequestOrders(QPainter& p) {
  p.setBrush(kGold);
  p.drawPolygon(QPolygonF({QPointF(13, 3), QPointF(20, 18), QPointF(6, 18)}));
  p.drawEllipse(QPointF(13, 21), 2.5, 2.5);
}

// There is no default case, so that a compiler can warn when a Tool value is added without a
// pictogram; such a tool would get an empty icon.
void DrawToolPictogram(QPainter& p, Tool t) {
  switch (t) {
    case Tool::EndOrders:
      return DrawEndOrders(p);
    case Tool::FindArmy:
      return DrawFindArmy(p);
    case Tool::FindCorps:
      return DrawFindCorps(p);
    case Tool::FindDvn:
      return DrawFindDivision(p);
    case Tool::FindCity:
      return DrawFindCity(p);
    case Tool::ListDepots:
      return DrawListDepots(p);
    case Tool::SetSpeed:
      return DrawSetSpeed(p);
    case Tool::LoadGame:
      return DrawLoadGame(p);
    case Tool::SaveGame:
      return DrawSaveGame(p);
    case Tool::VictoryReport:
      return DrawVictoryReport(p);
    case Tool::ShowMapNames:
      return DrawCityNames(p);
    case Tool::OpenChat:
      return DrawOpenChat(p);
    case Tool::ShowForces:
      return DrawShowForces(p);
    case Tool::ShowHexGrid:
      return DrawShowGrid(p);
    case Tool::RequestOrders:
      return DrawRequestOrders(p);
  }
}

}  // namespace

QIcon ToolIcon(Tool t) {
  QPixmap pm(kToolIconSize, kToolIconSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The pictograms rely on this starting pen and on having no brush; several set neither before
  // their first line.
  p.setPen(QPen(kEngraving, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  DrawToolPictogram(p, t);
  // The painter has to let go of the pixmap before the icon is made from it.
  p.end();
  return QIcon(pm);
}

// Searches the installed families once, at the first call, and keeps the answer. A font registered
// after that is not noticed, so fonts must be loaded before anything asks for this lettering. If
// no family name contains the wanted word, the body font stands in.
QString BlackletterFamily() {
  static const QString family = [] {
    for (const QString& f : QFontDatabase::families())
      if (f.contains(QStringLiteral("Blankenburg"), Qt::CaseInsensitive)) return f;
    return BodyFamily();
  }();
  return family;
}

QString BodyFamily() {
  return QStringLiteral("EB Garamond");
}

void InstallFontFallbacks() {
  const QString small = QStringLiteral("EB Garamond 08");
  if (QFontDatabase::families().contains(small)) QFont::insertSubstitution(BodyFamily(), small);
}

QFont BlackletterFont(int pixelSize) {
  QFont f(BlackletterFamily());
  // Sized in pixels and not points, because the lettering has to fit images of fixed pixel size
  // whatever the screen's resolution.
  f.setPixelSize(pixelSize);
  return f;
}

QFont BodyFont(int pixelSize, bool bold) {
  QFont f(BodyFamily());
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// Turns a town number, 1 to kTownLabels, into its place in the label table. Most move down by one,
// so town 5 is entry 4, but the first and last towns change places: town 1 takes the last entry
// and the last town entry 0. Each entry is still used exactly once.
int TownLabelEntry(int t) {
  if (t == 1) return kTownLabels - 1;
  if (t == kTownLabels) return 0;
  return t - 1;
}

// Does all the drawing that does not depend on town names, so the accessors only look up finished
// images.
Artwork::Artwork() {
  for (int side = 0; side < 2; ++side)
    for (int pic = 0; pic < kSymbolEntries; ++pic)
      symbols_[static_cast<std::size_t>(side)][static_cast<std::size_t>(pic)] =
          MakeSymbol(side + 1, pic);
  swords_ = MakeSwords();
  // Entries 0 to 5 are the six directions in red, 6 to 11 the same in the corps' blue. Entry 8
  // gives 8 % 6 + 1 = 3, so a corps arrow in direction 3.
  for (int k = 0; k < 12; ++k) arrows_[static_cast<std::size_t>(k)] = MakeArrow(k % 6 + 1, k >= 6);
  // Blank images of the proper size, not null ones, so that TownLabel can be used before any names
  // are set.
  for (QImage& label : labels_) label = MakeLabel({});
}

// Never fails: a picture number out of range gives the plain counter in entry 0, and any side but
// 1 gives the second set. The reference is valid for as long as this Artwork exists.
const QImage& Artwork::Symbol(int side, int pic) const {
  const std::size_t s = side == 1 ? 0 : 1;
  const std::size_t k = pic >= 0 && pic < kSymbolEntries ? static_cast<std::size_t>(pic) : 0;
  return symbols_[s][k];
}

// Takes a table entry, as TownLabelEntry returns it, not a town number. Values out of range are
// held to the nearest end.
const QImage& Artwork::TownLabel(int entry) const {
  return labels_[static_cast<std::size_t>(std::clamp(entry, 0, kTownLabels - 1))];
}

const QImage& Artwork::Arrow(int entry) const {
  return arrows_[static_cast<std::size_t>(std::clamp(entry, 0, 11))];
}

void Artwork::SetTownNames(const std::vector<std::string>& names) {
  // Drawing the labels is costly, so an unchanged list returns at once. An empty list at the start
  // also ends here, and the labels are blank already.
  if (names == labelNames_) return;
  labelNames_ = names;
  for (int t = 1; t <= kTownLabels; ++t) {
    // names is indexed by town number, so its element 0 is not read. A list of five covers towns 1
    // to 4; the towns beyond it get a blank label, which also wipes a name from an earlier list.
    const std::string name =
        static_cast<std::size_t>(t) < names.size() ? names[static_cast<std::size_t>(t)] : "";
    labels_[static_cast<std::size_t>(TownLabelEntry(t))] = MakeLabel(name);
  }
}

FilePicture LoadFilePicture(const std::vector<std::filesystem::path>& dirs, const char* stem,
                            QSize needed) {
  namespace fs = std::filesystem;
  FilePicture result;
  QStringList looked;
  QString damaged;
  QString damagedName;
  // The game ships its pictures as PNG; an edited scenario may still bring a BMP.
  const std::string names[] = {std::string(stem) + ".png", std::string(stem) + ".bmp"};
  for (const fs::path& dir : dirs) {
    looked << QString::fromStdString(dir.string());
    for (const std::string& name : names) {
      const fs::path file = dir / name;
      const QString shown = QString::fromStdString(file.string());
      std::error_code ec;
      const fs::file_status status = fs::status(file, ec);
      if (!fs::exists(status)) continue;
      QString why;
      QImage image;
      // Only a regular file is opened: a FIFO would wait for a writer for ever.
      if (!fs::is_regular_file(status)) {
        why = QCoreApplication::translate("Artwork", "%1 is not a regular file").arg(shown);
      } else {
        image = QImage(shown);
        if (image.isNull())
          why = QCoreApplication::translate("Artwork", "%1 cannot be read as a picture").arg(shown);
        else if (image.width() < needed.width() || image.height() < needed.height())
          why = QCoreApplication::translate(
                    "Artwork", "%1 is %2 × %3 pixels, smaller than the %4 × %5 the map needs")
                    .arg(shown)
                    .arg(image.width())
                    .arg(image.height())
                    .arg(needed.width())
                    .arg(needed.height());
      }
      if (why.isEmpty()) {
        result.image = image;
        // A damaged copy in a folder looked at first gave way to this one: say so, since
        // the player may have meant that one.
        if (!damaged.isEmpty())
          result.note = QCoreApplication::translate(
                            "Artwork",
                            "The picture %1 in the first place looked was passed over: "
                            "%2. %3 is shown instead.")
                            .arg(damagedName, damaged, shown);
        return result;
      }
      if (damaged.isEmpty()) {
        damaged = why;
        damagedName = QString::fromStdString(name);
      }
    }
  }
  if (!damaged.isEmpty()) {
    result.problem = QCoreApplication::translate("Artwork", "The picture %1 is damaged: %2.")
                         .arg(damagedName, damaged);
  } else {
    result.problem =
        QCoreApplication::translate("Artwork", "The picture %1 was not found. Looked in: %2.")
            .arg(QString::fromStdString(names[0]),
                 looked.isEmpty() ? QCoreApplication::translate("Artwork", "no folder")
                                  : looked.join(QStringLiteral(", ")));
  }
  return result;
}

}  // namespace korvane::ui
