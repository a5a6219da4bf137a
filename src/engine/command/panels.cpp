#include "command/panels.h"

#include "movement/route.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

std::string Num(unsigned v) {
  return std::to_string(v);
}

std::string HexText(Word x, Word y) {
  return Num(x) + "," + Num(y);
}

// The value is the index, so the order of each word table is part of its meaning. A value past the
// end gives no text: in kMorale 4 gives "Confident" and 5 gives nothing.
template <std::size_t N>
LabelText WordOf(const std::array<const char*, N>& words, Word v) {
  if (v >= N) return std::nullopt;
  return std::string(words[v]);
}

constexpr std::array<const char*, 5> kQuality = {"Raw", "Regular", "Veteran", "Elite", "Crack"};
constexpr std::array<const char*, 5> kMorale = {"Shattered", "Wavering", "Brittle", "Steady",
                                                "Confident"};

// Returns a pointer to the live record, so writes through it take effect directly; it is null when
// the selected number is not a corps, and callers must test for that.
TCorps* CurrentCorps(Campaign& c) {
  return IsCorps(c.CurCrp) ? &c.Game.CrpsHQ[c.CurCrp] : nullptr;
}

TBrigade* CurrentDivision(Campaign& c) {
  return IsDivision(c.CurDvn) ? &c.Game.Brgd[c.CurDvn] : nullptr;
}

void SetCorpsStance(Campaign& c, Word stance) {
  if (TCorps* k = CurrentCorps(c)) k->TempStance = stance;
}

void SetDivisionStance(Campaign& c, Word stance) {
  if (TBrigade* d = CurrentDivision(c)) d->TempStance = stance;
}

// The corps panel is the one open when a corps is selected and no division of it is.
bool CorpsPanelOpen(const Campaign& c) {
  return c.CorpsSelected && !c.DvnSelected && IsCorps(c.CurCrp);
}

}  // namespace

LabelText QualityWord(Word quality) {
  return WordOf(kQuality, quality);
}

LabelText MoraleWord(Word morale) {
  return WordOf(kMorale, morale);
}

LabelText DvnStanceWord(Word stance) {
  if (stance >= kDvnStanceWords.size()) return std::nullopt;
  return std::string(kDvnStanceWords[stance].name);
}

LabelText CrpStanceWord(Word stance) {
  if (stance >= kCorpsStanceWords.size()) return std::nullopt;
  return std::string(kCorpsStanceWords[stance].name);
}

// The bounds are exclusive below and inclusive at the top: 4 is fresh, 5 and 9 are tired, 10 and
// 100 are exhausted, and 101 gives no word.
LabelText FatigueWord(Word fatigue) {
  if (fatigue < 5) return std::string("Fresh");
  if (fatigue < 10) return std::string("Tired");
  if (fatigue <= 100) return std::string("Exhausted");
  return std::nullopt;
}

ArmyPanel ArmyOrdersDialog(Campaign& c) {
  ArmyPanel p;
  if (!IsArmy(c.CurArmy)) return p;
  const TArmy& a = c.Game.ArmyHQ[c.CurArmy];
  c.ArmySelected = true;
  p.ArmyText0 = LeaderName(c, a.Leader);
  p.ArmyText1 = Num(a.Admin);
  p.ArmyText2 = a.NoLOC ? "No" : "Yes";
  p.ArmyText7 = Num(a.ReplaceLvl);
  p.ArmyText3 = IsTown(a.HospitalLocn) ? TownName(c, a.HospitalLocn) : "<none>";
  p.ArmyText8 = IsTown(a.CommSource) ? TownName(c, a.CommSource) : "<none>";
  if (!a.InComm)
    p.ArmyText8Colour = CommColour::Red;
  else
    p.ArmyText8Colour = a.Side == kFrance ? CommColour::Navy : CommColour::Grey;
  p.AHQCallSplyBtnEnabled = !a.NoLOC;
  p.AHQHospitalBtnEnabled = !a.NoLOC;
  p.ArmyBtnPanel = c.MapMode == kMapOrders;
  c.PickMode = PickMode::None;
  return p;
}

CorpsPanel CorpsOrdersDialog(Campaign& c) {
  CorpsPanel p;
  TCorps* crp = CurrentCorps(c);
  if (!crp) return p;
  TCorps& k = *crp;
  // The player's own corps, as his headquarters knows it: by report under full fog.
  const CorpsSeen known = SeeCorps(c, c.PlayerSide, c.CurCrp);
  p.CorpsText0 = LeaderName(c, k.Leader);
  p.CorpsToTheGunsBox = known.OrderToGuns;

  if (IsTown(known.Depot))
    p.CorpsText1 = TownName(c, known.Depot);
  else
    p.CorpsText1 = c.PlayerSide == kFrance ? "Foraging" : "No depot";
  p.CorpsText2 = Num(known.Supplies);
  p.CorpsText4 = Num(known.Fatigue);
  p.CorpsText7 = MoraleWord(known.Morale);
  p.CorpsText3 = Num(known.Infantry);
  p.CorpsText5 = Num(known.Cavalry);
  p.CorpsText6 = Num(known.Guns);
  p.CorpsText8 = Num(known.Stragglers);
  p.CorpsText10 = Num(known.Wounded);
  p.CorpsText11 = Num(known.CommandStress);

  // The orders in force are the player's own, so they are never fogged.
  p.CorpsText9 = HexText(k.OX[1], k.OY[1]);
  p.CorpsText12 = IsTown(k.RetreatTown) ? TownName(c, k.RetreatTown) : "none";
  p.CorpsText13 = CrpStanceWord(k.CrpStance);
  p.PriorityUpDown = k.Urgency;

  k.TempRest = false;
  p.CorpsBtnPanel = c.MapMode == kMapOrders;
  c.PickMode = PickMode::None;
  return p;
}

BrigadePanel BrigadeOrdersDialog(Campaign& c) {
  BrigadePanel p;
  TBrigade* div = CurrentDivision(c);
  if (!div) return p;
  const TBrigade& d = *div;
  const TGame& g = c.Game;
  const DivisionSeen known = SeeDivision(c, c.PlayerSide, c.CurDvn);
  const std::string leader = d.Crp != 0 ? CorpsLeaderName(c, d.Crp) : ArmyLeaderName(c, d.Army);
  p.BrgdText15 = d.Name.str() + "(" + leader + ")";
  p.BrgdText2 = QualityWord(d.Quality);
  p.BrgdText4 = FatigueWord(known.Fatigue);
  p.BrgdText6 = known.DaysWOSpls == 0 ? "Yes" : "No";
  p.BrgdText7 = MoraleWord(known.Morale);
  p.BrgdText5 = DvnStanceWord(known.Stance);

  if (d.OX != 0 && d.OX >= g.StartX && d.OX <= g.EndX && d.OY >= g.StartY && d.OY <= g.EndY) {
    p.ObjctvTxt1 = HexText(d.OX, d.OY);
    p.ObjctvTxt1Visible = true;
  }

  if (c.MapMode != kMapOrders) {
    p.BrgdBtnPanel = false;
  } else if (c.DvnSelected) {
    p.DvnTransferBtn = true;
    p.DvnSetObjBtn = true;
    p.DvnMarchRouteBtn = SeesRoutes(c, c.PlayerSide);
    p.BrgdBtnPanel = true;
  }
  c.PickMode = PickMode::None;
  return p;
}

InformationPane MessengerDisplay(const Campaign& c, Word m) {
  InformationPane pane;
  if (m < 1 || m > kMessengers) return pane;
  const TMessenger& msg = c.Game.Messenger[m];
  if (msg.ToCorps != 0) {
    pane.captions[0] = "Going to";
    pane.values[0] = CorpsLeaderName(c, msg.ToCorps);
  }
  // Tested after the corps, so a town would replace the corps in the first row if both were set.
  if (msg.ToCity != 0) {
    pane.captions[0] = "Going to";
    pane.values[0] = TownName(c, msg.ToCity);
  }
  if (msg.FromArmy != 0) {
    pane.captions[1] = "From";
    pane.values[1] = IsArmy(msg.FromArmy) ? c.Game.ArmyHQ[msg.FromArmy].Name.str() : "";
  }
  return pane;
}

InformationPane CityDisplay(const Campaign& c) {
  InformationPane pane;
  if (!IsTown(c.CurCity)) return pane;
  const TCities& town = c.Game.Cities[c.CurCity];
  pane.captions = {"Name", "Value", "Supplies"};
  pane.values = {town.Name.str(), Num(town.VP), Num(town.Spls)};
  return pane;
}

InformationPane SupplyDisplay(const Campaign& c, Word w) {
  InformationPane pane;
  if (w < 1 || w > kWagons) return pane;
  const TSupplyWagon& wagon = c.Game.Wgns[w];
  // A wagon belonging to no army gives an empty pane.
  if (wagon.ArmyBelong == 0) return pane;
  pane.captions[0] = "Going to ";
  switch (wagon.AttType) {
    case 0:
    case 1:
      pane.values[0] = TownName(c, wagon.Attach);
      break;
    case 2:
      pane.values[0] = CorpsLeaderName(c, wagon.Attach);
      break;
    // With another attachment type the caption stands with no name beside it, and the supplies are
    // still shown.
    default:
      break;
  }
  pane.captions[1] = "Supplies";
  pane.values[1] = Num(wagon.Supplies);
  return pane;
}

void CHQSetObjBtnClick(Campaign& c) {
  TCorps* k = CurrentCorps(c);
  if (!k) return;
  c.UI.SetMessageCaption("Select objective.");
  k->TempOX = 0;
  k->TempOY = 0;
  c.ShowRoute = false;
  c.UI.Repaint();
  c.PickMode = PickMode::Objective;
}

void CHQSetRetreatBtnClick(Campaign& c) {
  TCorps* k = CurrentCorps(c);
  if (!k) return;
  c.UI.SetMessageCaption("Select town to retreat on if defeated.");
  k->TempRetreat = 0;
  c.ShowRoute = false;
  c.UI.Repaint();
  c.PickMode = PickMode::RetreatTown;
}

void CHQWithdrawBtnClick(Campaign& c) {
  SetCorpsStance(c, kCorpsFallback);
}

void CHQHoldBtnClick(Campaign& c) {
  SetCorpsStance(c, kCorpsHold);
}

void CHQAttackBtnClick(Campaign& c) {
  SetCorpsStance(c, kCorpsEngage);
}

std::string CHQRestBtnClick(Campaign& c) {
  TCorps* k = CurrentCorps(c);
  if (!k) return kRestNextDay;
  k->TempRest = !k->TempRest;
  // The returned caption names what the next click will do, so a rest just ordered offers its
  // cancelling.
  return k->TempRest ? kToCancelRest : kRestNextDay;
}

void CHQToTheGunsBoxClick(Campaign& c) {
  if (TCorps* k = CurrentCorps(c)) k->TempMarchGuns = !k->TempMarchGuns;
}

bool DvnScreenOffered(const Campaign& c) {
  return IsDivision(c.CurDvn) && c.Game.Brgd[c.CurDvn].TrType == kCavalryArm;
}

void DvnMarchRouteBtnClick(Campaign& c) {
  c.ShowMarchRoute = true;
  c.UI.Repaint();
}

void DvnObjBtnClick(Campaign& c) {
  if (!CurrentDivision(c)) return;
  c.UI.SetMessageCaption("Set objective");
  c.ShowRoute = false;
  c.UI.Repaint();
  c.PickMode = PickMode::Objective;
}

void DvnFallbackBtnClick(Campaign& c) {
  SetDivisionStance(c, kDvnFallback);
}

void DvnHoldBtnClick(Campaign& c) {
  SetDivisionStance(c, kDvnDefend);
}

void DvnEngageBtnClick(Campaign& c) {
  SetDivisionStance(c, kDvnEngage);
}

void DvnScreenBtnClick(Campaign& c) {
  SetDivisionStance(c, kDvnScreen);
}

void AHQSetObjBtnClick(Campaign& c) {
  if (!IsArmy(c.CurArmy)) return;
  c.PickMode = PickMode::Objective;
}

void AttachToCorps(Campaign& c, Word corps) {
  if (!IsArmy(c.CurArmy)) return;
  // Takes effect at once, with no draft and no messenger.
  c.Game.ArmyHQ[c.CurArmy].AttachHQ = corps;
}

void FreeDeployBtnClick(Campaign& c) {
  if (!c.Deploying) return;  // placing corps belongs to the deployment alone
  c.ShowHexGrid = true;
  c.PlacingCorps = true;
  c.UI.Repaint();
}

bool CompletePick(Campaign& c, Word x, Word y) {
  if (c.PickMode == PickMode::Objective) {
    Word fromX = 0;
    Word fromY = 0;
    if (CorpsPanelOpen(c)) {
      TCorps& k = c.Game.CrpsHQ[c.CurCrp];
      k.TempOX = x;
      k.TempOY = y;
      fromX = k.LX;
      fromY = k.LY;
    } else if (c.ArmySelected && IsArmy(c.CurArmy)) {
      // The army headquarters rides to its objective without waiting for a messenger.
      TArmy& a = c.Game.ArmyHQ[c.CurArmy];
      a.OX = x;
      a.OY = y;
      fromX = a.LX;
      fromY = a.LY;
    } else if (c.DvnSelected && IsDivision(c.CurDvn)) {
      TBrigade& d = c.Game.Brgd[c.CurDvn];
      d.TempOX = x;
      d.TempOY = y;
      fromX = d.LX;
      fromY = d.LY;
    } else {
      return false;
    }
    const TracedRoute planned = TraceManeuver(c, fromX, fromY, x, y);
    for (Word i = 1; i <= 20; ++i) c.PlannedRoute[i] = planned.Steps[i];
    c.ShowRoute = true;
    c.PickMode = PickMode::None;
    c.UI.SetMessageCaption("Objective set");
    return true;
  }
  if (c.PickMode == PickMode::RetreatTown && CorpsPanelOpen(c)) {
    Word town = 0;
    for (Word t = 1; t <= kTowns; ++t)
      if (c.Game.Cities[t].LX == x && c.Game.Cities[t].LY == y) town = t;
    if (town == 0) {
      c.UI.SetMessageCaption("Not a valid Retreat hex");
      return false;
    }
    c.Game.CrpsHQ[c.CurCrp].TempRetreat = town;
    c.UI.SetMessageCaption("Retreat point set");
    c.PickMode = PickMode::None;
    return true;
  }
  return false;
}

bool CHQSendOrdersBtnClick(Campaign& c, Word urgency, const OrderReview& review) {
  if (!c.CorpsSelected || !IsCorps(c.CurCrp)) return false;
  TCorps& k = c.Game.CrpsHQ[c.CurCrp];
  c.CurArmy = k.Army;
  k.TempUrgency = urgency;
  if (review) review(c);
  c.ShowRoute = false;
  c.DvnSelected = false;
  c.ArmySelected = false;
  c.PickMode = PickMode::None;
  c.UI.HideCommandPanels();
  c.UI.Repaint();
  return true;
}

bool DvnSendOrdersBtnClick(Campaign& c, Word urgency, const OrderReview& review) {
  if (!c.DvnSelected || !IsDivision(c.CurDvn)) return false;
  TBrigade& d = c.Game.Brgd[c.CurDvn];
  c.CurArmy = d.Army;
  d.TempUrgency = urgency;
  if (review) review(c);
  c.ShowRoute = false;
  c.CorpsSelected = false;
  c.ArmySelected = false;
  c.PickMode = PickMode::None;
  c.UI.HideCommandPanels();
  c.UI.Repaint();
  return true;
}

}  // namespace korvane
