// The command panels of the strip below the map: what the army, corps and division
// panels and the information pane show, what their order buttons do to the orders being
// prepared, how a pick on the map completes, and how "Send Orders" hands the prepared
// order to the review.
//
// The panels are composed here as plain texts and flags so that the rules of what the
// player sees (true values, or under full fog what the last reports said) can be tested
// without a window; the widgets only copy them into labels and call the handlers.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "state/records.h"

namespace korvane {

struct Campaign;

// The text of a label. An empty optional means the label keeps whatever it showed
// before: a coded value outside its table (or a fatigue above 100) does not blank it.
using LabelText = std::optional<std::string>;

// Words of the coded values.
LabelText QualityWord(Word quality);
LabelText MoraleWord(Word morale);  // divisions and corps alike
LabelText DvnStanceWord(Word stance);
LabelText CrpStanceWord(Word stance);
LabelText FatigueWord(Word fatigue);

// Background of the army panel's "Opns Center" value: whether the army is in
// communication with its operations centre, in its side's colour.
enum class CommColour { Navy, Grey, Red };

struct ArmyPanel {
  std::string ArmyText0;  // the army leader's name
  std::string ArmyText1;  // "Admin"
  std::string ArmyText2;  // "LOC Operating"
  std::string ArmyText7;  // "Replacements"
  std::string ArmyText3;  // "Hospital"
  std::string ArmyText8;  // "Opns Center"
  CommColour ArmyText8Colour = CommColour::Red;
  bool AHQCallSplyBtnEnabled = false;  // "Supply Train"
  bool AHQHospitalBtnEnabled = false;  // "Setup Hospital"
  bool ArmyBtnPanel = false;           // the button row is shown
};

struct CorpsPanel {
  std::string CorpsText0;          // the corps leader's name
  bool CorpsToTheGunsBox = false;  // read-only status "To the Guns"
  std::string CorpsText1;          // "Depot"
  std::string CorpsText2;          // "Supply"
  std::string CorpsText4;          // "Fatigue"
  LabelText CorpsText7;            // "Morale"
  std::string CorpsText3;          // "Inf"
  std::string CorpsText5;          // "Cav"
  std::string CorpsText6;          // "Arty"
  std::string CorpsText8;          // "Stragglers"
  std::string CorpsText10;         // "Wounded"
  std::string CorpsText11;         // "Command"
  std::string CorpsText9;          // "Objective"
  std::string CorpsText12;         // "Retreat"
  LabelText CorpsText13;           // "Stance"
  Word PriorityUpDown = 0;         // the urgency selector
  bool CorpsBtnPanel = false;      // the button row is shown
};

struct BrigadePanel {
  std::string BrgdText15;  // name (leader)
  LabelText BrgdText2;     // "Quality :"
  LabelText BrgdText4;     // "Fatigue :"
  std::string BrgdText6;   // "Supply :"
  LabelText BrgdText7;     // "Morale :"
  LabelText BrgdText5;     // "Stance :"
  std::string ObjctvTxt1;  // "Objective"
  bool ObjctvTxt1Visible = false;
  // The button row: hidden outside the orders phase, shown for a selected division in
  // it, and otherwise left as it was (empty optional).
  std::optional<bool> BrgdBtnPanel;
  bool DvnTransferBtn = false;    // "Transfer to Other HQ"
  bool DvnSetObjBtn = false;      // "Detach"
  bool DvnMarchRouteBtn = false;  // "Show March Route"
};

// The information pane's three caption/value pairs, left to right. A filler starts from
// an emptied pane and sets only the pairs it names.
struct InformationPane {
  std::array<std::string, 3> captions;
  std::array<std::string, 3> values;
};

// The panel fillers, for CurArmy, CurCrp and CurDvn. Each ends any pick in progress.
// With no valid unit selected they change nothing and return an empty panel.
ArmyPanel ArmyOrdersDialog(Campaign& c);
CorpsPanel CorpsOrdersDialog(Campaign& c);
BrigadePanel BrigadeOrdersDialog(Campaign& c);

InformationPane MessengerDisplay(const Campaign& c, Word m);
InformationPane CityDisplay(const Campaign& c);
InformationPane SupplyDisplay(const Campaign& c, Word w);

// Captions the corps rest button takes.
inline constexpr const char* kRestDayCaption = "Rest Day";
inline constexpr const char* kRestNextDayOnOpen = "Rest next day";
inline constexpr const char* kToCancelRest = "To Cancel Rest";
inline constexpr const char* kRestNextDay = "Rest Next Day";

// Corps buttons, acting on CurCrp; prompts go to the message caption.
void CHQSetObjBtnClick(Campaign& c);
void CHQSetRetreatBtnClick(Campaign& c);
void CHQWithdrawBtnClick(Campaign& c);  // "Fallback"
void CHQHoldBtnClick(Campaign& c);
void CHQAttackBtnClick(Campaign& c);  // "Engage "
// Toggles the rest day; returns the button's new caption.
std::string CHQRestBtnClick(Campaign& c);
void CHQToTheGunsBoxClick(Campaign& c);

// Division buttons, acting on CurDvn.
// "Detach" opens the order row; the "Screen" button is offered only to cavalry.
bool DvnScreenOffered(const Campaign& c);
void DvnMarchRouteBtnClick(Campaign& c);
void DvnObjBtnClick(Campaign& c);
void DvnFallbackBtnClick(Campaign& c);
void DvnHoldBtnClick(Campaign& c);    // "Defend"
void DvnEngageBtnClick(Campaign& c);  // "Engage "
void DvnScreenBtnClick(Campaign& c);

// Army buttons, acting on CurArmy.
void AHQSetObjBtnClick(Campaign& c);
// "Attach To Corps" with the corps the attachment dialog returned (0 for none).
void AttachToCorps(Campaign& c, Word corps);

// "Change Deployment": the next click on the map places the selected corps.
void FreeDeployBtnClick(Campaign& c);

// A left click on hex (x, y) while a pick is pending (an objective or a retreat town). Returns true
// when a pick was completed; a retreat pick on a hex without a town stays pending.
bool CompletePick(Campaign& c, Word x, Word y);

// The review of a prepared order: shows it to the player, puts it on a messenger and
// returns the player's choice (kAbortOrder, kSendReplace, kSendAdditional).
using OrderReview = std::function<Word(Campaign&)>;

// "Send Orders" on the corps panel, with the urgency selector's position: only while a
// corps is selected. The review runs (when there is one), then the selection and the
// panels close. Returns false when nothing was selected and nothing happened.
bool CHQSendOrdersBtnClick(Campaign& c, Word urgency, const OrderReview& review);
// The same on the division panel.
bool DvnSendOrdersBtnClick(Campaign& c, Word urgency, const OrderReview& review);

}  // namespace korvane
