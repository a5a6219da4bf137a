#include "ui/hex_info.h"

#include <QCoreApplication>
#include <QStringList>

#include "command/panels.h"
#include "flow/map_interaction.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "ui/artwork.h"

namespace korvane::ui {

namespace {

QString SideName(Word side) {
  return side == kFrance    ? QCoreApplication::translate("HexInfo", "France")
         : side == kPrussia ? QCoreApplication::translate("HexInfo", "Prussia")
                            : QStringLiteral("nobody");
}

// A rating for which the rules have no word shows as a question mark, so the line around it stays
// complete.
QString Word_(const LabelText& t) {
  return t ? FromGameText(*t) : QStringLiteral("?");
}

// Without this a "<" or "&" in a name would be read as markup and could swallow the text after it.
QString Escape(const QString& s) {
  return s.toHtmlEscaped();
}

// What the tooltip says of a formation is what the map shows of it: an enemy the map
// hides is not described.
QString DescribeDivision(const Campaign& c, Word index) {
  const TBrigade& d = c.Game.Brgd[index];
  const DivisionSeen seen = SeeDivision(c, c.PlayerSide, index);
  if (!Shown(seen.sight)) return {};
  if (d.Side != c.PlayerSide) {
    if (seen.sight == Sight::True)
      return QCoreApplication::translate("HexInfo", "<b>%1</b> (enemy)<br>Strength %2, morale %3")
          .arg(Escape(FromGameText(d.Name.str())))
          .arg(seen.Strength)
          .arg(Word_(MoraleWord(seen.Morale)));
    const Word reported = seen.Strength;
    return QCoreApplication::translate("HexInfo", "<b>Enemy %1</b><br>%2")
        .arg(d.TrType == kCavalryArm     ? QStringLiteral("cavalry")
             : d.TrType == kArtilleryArm ? QStringLiteral("artillery")
                                         : QStringLiteral("infantry"))
        .arg(reported != 0
                 ? QCoreApplication::translate("HexInfo", "Last reported strength about %1")
                       .arg(reported)
                 : QCoreApplication::translate("HexInfo",
                                               "Seen by our outposts; strength not reported"));
  }
  const bool reported = seen.sight == Sight::Reported;
  const Word leaderCorps = d.Crp;
  const QString commander =
      FromGameText(leaderCorps != 0 ? CorpsLeaderName(c, leaderCorps) : ArmyLeaderName(c, d.Army));
  return QCoreApplication::translate(
             "HexInfo",
             "<b>%1</b> under %2<br>Strength %3, stragglers and wounded %4<br>"
             "Quality %5, fatigue %6, morale %7, stance %8%9")
      .arg(Escape(FromGameText(d.Name.str())), Escape(commander))
      .arg(seen.Strength)
      .arg(seen.Stragglers + seen.Wounded)
      .arg(Word_(QualityWord(d.Quality)), Word_(FatigueWord(seen.Fatigue)),
           Word_(MoraleWord(seen.Morale)), Word_(DvnStanceWord(seen.Stance)),
           reported ? QCoreApplication::translate("HexInfo", "<br><i>as last reported</i>")
                    : QString());
}

QString DescribeCorps(const Campaign& c, Word index) {
  const TCorps& k = c.Game.CrpsHQ[index];
  const CorpsSeen seen = SeeCorps(c, c.PlayerSide, index);
  if (!Shown(seen.sight)) return {};
  const QString leader = Escape(FromGameText(CorpsLeaderName(c, index)));
  if (k.Side != c.PlayerSide) {
    if (seen.sight != Sight::True)
      return QCoreApplication::translate("HexInfo", "<b>Enemy headquarters</b>");
    return QCoreApplication::translate(
               "HexInfo", "<b>%1</b> (enemy corps)<br>Infantry %2, cavalry %3, guns %4")
        .arg(leader)
        .arg(seen.Infantry)
        .arg(seen.Cavalry)
        .arg(seen.Guns);
  }
  return QCoreApplication::translate(
             "HexInfo",
             "<b>%1</b>, corps %2<br>Infantry %3, cavalry %4, guns %5<br>"
             "Fatigue %6, morale %7, stance %8<br>Admin %9, inspiration %10, combat %11")
      .arg(leader, Escape(FromGameText(k.ID.str())))
      .arg(seen.Infantry)
      .arg(seen.Cavalry)
      .arg(seen.Guns)
      .arg(seen.Fatigue)
      .arg(Word_(MoraleWord(seen.Morale)), Word_(CrpStanceWord(k.CrpStance)))
      .arg(k.Admin)
      .arg(k.Inspire)
      .arg(k.Combat);
}

QString DescribeArmy(const Campaign& c, Word index) {
  const TArmy& a = c.Game.ArmyHQ[index];
  const Sight sight = SeeArmy(c, c.PlayerSide, index).sight;
  if (!Shown(sight)) return {};
  if (sight != Sight::True)
    return QCoreApplication::translate("HexInfo", "<b>Enemy army headquarters</b>");
  return QCoreApplication::translate("HexInfo", "<b>%1</b>, army headquarters under %2")
      .arg(Escape(FromGameText(a.Name.str())), Escape(FromGameText(ArmyLeaderName(c, index))));
}

}  // namespace

QString CounterLegend() {
  return QCoreApplication::translate(
      "HexInfo",
      "Division counter: corps number at the top, strength on the right, stragglers and "
      "wounded below it, the division's name at the bottom; red numbers: out of supply.<br>"
      "Headquarters counter: administration, inspiration and combat ratings on the right; "
      "red: the corps train is empty.");
}

QString HexToolTip(const Campaign& c, Word X, Word Y) {
  if (!OnPlayArea(c, X, Y)) return {};
  QStringList parts;
  parts << QCoreApplication::translate("HexInfo", "%1 &nbsp; (%2,%3)")
               .arg(FromGameText(std::string(TerrainWord(c, X, Y))))
               .arg(X)
               .arg(Y);
  if (const HexSeen seen = SeeHex(c, c.PlayerSide, X, Y); seen.Town != 0) {
    const TCities& town = c.Game.Cities[seen.Town];
    parts << QCoreApplication::translate("HexInfo", "<b>%1</b> &mdash; worth %2 points, held by %3")
                 .arg(Escape(FromGameText(town.Name.str())))
                 .arg(town.VP)
                 .arg(SideName(seen.town.Side));
  }
  const TerrainMap& cell = c.Map[X][Y];
  bool counter = false;
  if (cell.StackNmbr != 0 && c.ShowDivisions) {
    const Byte kind = cell.Stack[1][1];
    const Byte index = cell.Stack[2][1];
    QString top;
    if (kind == kStackDivision && index >= 1 && index <= kDivisions && c.Game.Brgd[index].Active) {
      top = DescribeDivision(c, index);
    } else if (kind == kStackCorps && index >= 1 && index <= kCorps) {
      top = DescribeCorps(c, index);
    } else if (kind == kStackArmy && index >= 1 && index <= kArmies) {
      top = DescribeArmy(c, index);
    }
    if (!top.isEmpty()) {
      parts << top;
      counter = true;
    }
    if (cell.StackNmbr > 1 && counter)
      parts << QCoreApplication::translate(
                   "HexInfo",
                   "<i>%1 more in this hex; right-click the hex you clicked last "
                   "to bring the next one up</i>")
                   .arg(cell.StackNmbr - 1);
  }
  if (counter)
    parts << QCoreApplication::translate("HexInfo", "<small>%1</small>").arg(CounterLegend());
  return parts.join(QStringLiteral("<br>"));
}

}  // namespace korvane::ui
