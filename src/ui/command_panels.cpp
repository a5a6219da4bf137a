#include "ui/command_panels.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "command/orders.h"
#include "flow/map_interaction.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// Size of the strip, shared by the frames and button rows built below. Positions are absolute, so
// a change here calls for checking the x and y values in the Build methods.
constexpr int kStripWidth = 893;
constexpr int kStripHeight = 94;
// Rows of the value grids: 94 pixels hold a title line and four rows of values.
constexpr int kTitleHeight = 22;
// Four rows from kFirstRow end at 24 + 4 * 17 = 92, two pixels inside the strip.
constexpr int kRowHeight = 17;
// Titles start at y 1 and are 22 high, so they end at 23, just above this row.
constexpr int kFirstRow = 24;
// Three rows of this height with gaps of 3 still fit the corps panel: 4 + 3 * 26 + 2 * 3 = 88 of
// 94 pixels.
constexpr int kButtonHeight = 26;

// The role selectors match the dynamic property that NewLabel and Rule set. The constructor
// appends this sheet to the dialogs' one, so where both set the same property the rule here wins:
// buttons get 12px text instead of 15px.
const char* const kStripStyle =
    "QFrame { background: transparent; border: none; }"
    "QLabel { background: transparent; color: #f4ecd4; }"
    "QLabel[role=\"caption\"] { color: #b8a888; }"
    "QLabel[role=\"title\"] { color: #f0c860; }"
    "QFrame[role=\"rule\"] { background: #6a5030; }"
    "QPushButton { font-size: 12px; padding: 0px 2px; }"
    "QCheckBox { color: #f4ecd4; font-family: 'EB Garamond'; font-size: 13px; font-weight: bold;"
    "  background: transparent; }"
    "QSpinBox { font-family: 'EB Garamond'; font-size: 14px; font-weight: bold; color: #2a1d10; }";

QString Q(const std::string& s) {
  return FromGameText(s);
}

// A label shows a composed text, or keeps its old one when the value had no word.
void Put(QLabel* label, const LabelText& text) {
  // The label is tested as well as the text, so a number that has no label is passed over.
  if (label && text) label->setText(Q(*text));
}

QLabel* NewLabel(QWidget* parent, int x, int y, int w, int h, const QFont& font,
                 const char* role = nullptr) {
  auto* l = new QLabel(parent);
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Names come from scenario files: "<b>" in a division's name is its name, not markup.
  l->setTextFormat(Qt::PlainText);
  if (role) l->setProperty("role", QString::fromLatin1(role));
  return l;
}

// A thin vertical rule between the values and the button rows.
void Rule(QWidget* parent, int x) {
  auto* r = new QFrame(parent);
  r->setProperty("role", QStringLiteral("rule"));
  // Leaves 6 pixels free above and below, which makes the rule 94 - 12 = 82 high.
  r->setGeometry(x, 6, 1, kStripHeight - 12);
}

QSpinBox* UrgencyBox(QWidget* parent, int x, int y) {
  auto* s = new QSpinBox(parent);
  // The range keeps what the send methods read within 0 to 9, so their cast to Word loses nothing.
  s->setRange(0, 9);
  s->setGeometry(x, y, 44, kButtonHeight);
  s->setAlignment(Qt::AlignCenter);
  return s;
}

}  // namespace

// Keeps references to the campaign and the map view, so both must outlive the panels. The four
// Build calls come before SetDisplayPanel, which dereferences the frames, rows and buttons they
// create.
CommandPanels::CommandPanels(QWidget* parent, Campaign& c, QWidget* mainWindow,
                             const QImage& mapView)
    : QFrame(parent), c_(c), mainWindow_(mainWindow), mapView_(mapView) {
  setObjectName(QStringLiteral("CommandPanels"));
  setGeometry(0, 0, kStripWidth, kStripHeight);
  // The strip's own rules must come second, or the dialogs' larger button font and padding would
  // apply and captions would not fit their narrow buttons.
  setStyleSheet(DialogStyleSheet() + QLatin1String(kStripStyle));
  BuildArmyPanel();
  BuildCorpsPanel();
  BuildBrigadePanel();
  BuildDisplayPanel();
  SetDisplayPanel(0);
}

// Each frame covers the whole strip and starts hidden. As they lie on top of each other, showing
// two at once would mix their texts.
QFrame* CommandPanels::NewPanel() {
  auto* p = new QFrame(this);
  p->setGeometry(0, 0, kStripWidth, kStripHeight);
  p->hide();
  return p;
}

// Places a caption and, directly to its right, the label for the value. Only the value label is
// returned, since the caption never changes: "Admin" at x 8 with a caption width of 96 puts its
// value at x 104.
QLabel* CommandPanels::AddValue(QWidget* panel, const QString& caption, int x, int y, int captionW,
                                int valueW) {
  NewLabel(panel, x, y, captionW, kRowHeight, BodyFont(13), "caption")->setText(caption);
  return NewLabel(panel, x + captionW, y, valueW, kRowHeight, BodyFont(13, true));
}

// Creates a button, wires its click and files it under its enumerator, which is how button() finds
// it. The index is not checked, so a new enumerator needs kPanelButtonCount raised along with it.
QPushButton* CommandPanels::AddButton(QWidget* row, PanelButton b, const QString& caption, int x,
                                      int y, int w, std::function<void()> click) {
  auto* button = new QPushButton(caption, row);
  button->setGeometry(x, y, w, kButtonHeight);
  // A click leaves the keyboard focus where it was, so keys keep going to the widget that had
  // them.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QPushButton::clicked, this, [click = std::move(click)] { click(); });
  buttons_[static_cast<std::size_t>(b)] = button;
  return button;
}

void CommandPanels::BuildArmyPanel() {
  ahq_ = NewPanel();
  armyText_[0] = NewLabel(ahq_, 8, 1, 420, kTitleHeight, BlackletterFont(19), "title");
  const int y0 = kFirstRow + 4;
  const int y1 = y0 + kRowHeight + 2;
  const int y2 = y1 + kRowHeight + 2;
  armyText_[1] = AddValue(ahq_, tr("Admin"), 8, y0, 96, 60);
  armyText_[2] = AddValue(ahq_, tr("LOC Operating"), 8, y1, 96, 60);
  armyText_[7] = AddValue(ahq_, tr("Replacements"), 8, y2, 96, 60);
  armyText_[3] = AddValue(ahq_, tr("Hospital"), 176, y0, 84, 140);
  armyText_[8] = AddValue(ahq_, tr("Opns Center"), 176, y1, 84, 140);
  armyText_[8]->setContentsMargins(4, 0, 4, 0);
  Rule(ahq_, 462);

  armyBtns_ = new QWidget(ahq_);
  armyBtns_->setGeometry(470, 0, 420, kStripHeight);
  constexpr int w = 136;
  const int r0 = 14;
  const int r1 = r0 + kButtonHeight + 12;
  AddButton(armyBtns_, PanelButton::AHQSetObj, tr("Set Objective"), 0, r0, w,
            [this] { AHQSetObjBtnClick(c_); });
  AddButton(armyBtns_, PanelButton::AHQCallSply, tr("Supply Train"), 140, r0, w, [this] {
    if (supplyTrain) supplyTrain();
  });
  AddButton(armyBtns_, PanelButton::AttachToCorps, tr("Attach To Corps"), 280, r0, w,
            [this] { Attach(); });
  AddButton(armyBtns_, PanelButton::AHQHospital, tr("Setup Hospital"), 0, r1, w, [this] {
    if (setupHospital) setupHospital();
  });
  AddButton(armyBtns_, PanelButton::AHQBurnDepot, tr("Burn Depot"), 140, r1, w, [this] {
    if (burnDepot) burnDepot();
  });
  AddButton(armyBtns_, PanelButton::AHQSetLOC, tr("Set Line of Comm Head"), 280, r1, w, [this] {
    if (setLineOfComm) setLineOfComm();
  });
}

void CommandPanels::BuildCorpsPanel() {
  chq_ = NewPanel();
  corpsText_[0] = NewLabel(chq_, 8, 1, 380, kTitleHeight, BlackletterFont(19), "title");
  auto row = [](int r) { return kFirstRow + r * kRowHeight; };
  // Four columns: supply and condition, strength, losses and stance, orders in force.
  // The town columns are wide enough for the longest town name.
  corpsText_[1] = AddValue(chq_, tr("Depot"), 6, row(0), 48, 106);
  corpsText_[2] = AddValue(chq_, tr("Supply"), 6, row(1), 48, 106);
  corpsText_[4] = AddValue(chq_, tr("Fatigue"), 6, row(2), 48, 106);
  corpsText_[7] = AddValue(chq_, tr("Morale"), 6, row(3), 48, 106);
  corpsText_[3] = AddValue(chq_, tr("Inf"), 164, row(0), 62, 42);
  corpsText_[5] = AddValue(chq_, tr("Cav"), 164, row(1), 62, 42);
  corpsText_[6] = AddValue(chq_, tr("Arty"), 164, row(2), 62, 42);
  corpsText_[11] = AddValue(chq_, tr("Command"), 164, row(3), 62, 42);
  corpsText_[8] = AddValue(chq_, tr("Stragglers"), 272, row(0), 64, 58);
  corpsText_[10] = AddValue(chq_, tr("Wounded"), 272, row(1), 64, 58);
  corpsText_[13] = AddValue(chq_, tr("Stance"), 272, row(2), 64, 58);
  // The march to the guns in force: a status, not a control.
  corpsToGuns_ = new QCheckBox(tr("To the Guns"), chq_);
  corpsToGuns_->setGeometry(272, row(3), 120, kRowHeight);
  corpsToGuns_->setAttribute(Qt::WA_TransparentForMouseEvents);
  corpsToGuns_->setFocusPolicy(Qt::NoFocus);
  corpsText_[9] = AddValue(chq_, tr("Objective"), 396, row(0), 58, 108);
  corpsText_[12] = AddValue(chq_, tr("Retreat"), 396, row(1), 58, 108);
  // An order sent and not yet taken in: the values above are still the old order's.
  corpsInFlight_ = NewLabel(chq_, 396, row(2), 166, 2 * kRowHeight, BodyFont(12, true), "flight");
  corpsInFlight_->setWordWrap(true);
  corpsInFlight_->setStyleSheet(QStringLiteral("color: #f0c860;"));
  Rule(chq_, 565);

  corpsBtns_ = new QWidget(chq_);
  corpsBtns_->setGeometry(572, 0, 320, kStripHeight);
  constexpr int w = 104;
  constexpr int x1 = w + 3;
  constexpr int x2 = 2 * (w + 3);
  const int r0 = 4;
  const int r1 = r0 + kButtonHeight + 3;
  const int r2 = r1 + kButtonHeight + 3;
  AddButton(corpsBtns_, PanelButton::CHQSetObj, tr("Set Objective"), 0, r0, w,
            [this] { CHQSetObjBtnClick(c_); });
  AddButton(corpsBtns_, PanelButton::CHQSetRetreat, tr("Set Retreat Point"), x1, r0, w,
            [this] { CHQSetRetreatBtnClick(c_); });
  AddButton(corpsBtns_, PanelButton::CHQRest, QLatin1String(kRestDayCaption), x2, r0, w,
            [this] { button(PanelButton::CHQRest)->setText(Q(CHQRestBtnClick(c_))); });
  AddButton(corpsBtns_, PanelButton::CHQWithdraw, tr("Fallback"), 0, r1, w,
            [this] { CHQWithdrawBtnClick(c_); });
  AddButton(corpsBtns_, PanelButton::CHQHold, tr("Hold"), x1, r1, w,
            [this] { CHQHoldBtnClick(c_); });
  AddButton(corpsBtns_, PanelButton::CHQAttack, tr("Engage "), x2, r1, w,
            [this] { CHQAttackBtnClick(c_); });
  chqToGuns_ = new QCheckBox(tr("To the Guns"), corpsBtns_);
  chqToGuns_->setGeometry(4, r2, w - 4, kButtonHeight);
  chqToGuns_->setFocusPolicy(Qt::NoFocus);
  connect(chqToGuns_, &QCheckBox::clicked, this, [this] { CHQToTheGunsBoxClick(c_); });
  auto* urgency = NewLabel(corpsBtns_, x1 + 2, r2, 54, kButtonHeight, BodyFont(13), "caption");
  urgency->setText(tr("Urgency"));
  priority_ = UrgencyBox(corpsBtns_, x1 + 58, r2);
  AddButton(corpsBtns_, PanelButton::CHQSendOrders, tr("Send Orders"), x2, r2, w,
            [this] { CorpsSendOrders(); });

  // Free deployment replaces the order buttons with this one.
  AddButton(chq_, PanelButton::FreeDeploy, tr("Change Deployment"), 636, 33, 190,
            [this] { FreeDeployBtnClick(c_); });
}

void CommandPanels::BuildBrigadePanel() {
  brigade_ = NewPanel();
  brgdText_[15] = NewLabel(brigade_, 8, 1, 400, kTitleHeight, BlackletterFont(19), "title");
  const int y0 = kFirstRow + 4;
  const int y1 = y0 + kRowHeight + 2;
  const int y2 = y1 + kRowHeight + 2;
  brgdText_[2] = AddValue(brigade_, tr("Quality :"), 8, y0, 62, 84);
  brgdText_[4] = AddValue(brigade_, tr("Fatigue :"), 8, y1, 62, 84);
  brgdText_[6] = AddValue(brigade_, tr("Supply :"), 8, y2, 62, 84);
  brgdText_[7] = AddValue(brigade_, tr("Morale :"), 160, y0, 62, 90);
  brgdText_[5] = AddValue(brigade_, tr("Stance :"), 160, y1, 62, 90);
  objctvCaption_ = NewLabel(brigade_, 160, y2, 62, kRowHeight, BodyFont(13), "caption");
  objctvCaption_->setText(tr("Objective"));
  objctvTxt1_ = NewLabel(brigade_, 222, y2, 90, kRowHeight, BodyFont(13, true));
  dvnInFlight_ = NewLabel(brigade_, 336, 64, 550, 26, BodyFont(12, true), "flight");
  dvnInFlight_->setStyleSheet(QStringLiteral("color: #f0c860;"));
  Rule(brigade_, 328);

  brgdBtns_ = new QWidget(brigade_);
  brgdBtns_->setGeometry(336, 0, 556, kStripHeight);
  const int mid = (kStripHeight - kButtonHeight) / 2;
  AddButton(brgdBtns_, PanelButton::DvnSetObj, tr("Detach"), 0, mid, 150, [this] { Detach(); });
  AddButton(brgdBtns_, PanelButton::DvnTransfer, tr("Transfer to Other HQ"), 156, mid, 190,
            [this] { Transfer(); });
  AddButton(brgdBtns_, PanelButton::DvnMarchRoute, tr("Show March Route"), 352, mid, 170,
            [this] { DvnMarchRouteBtnClick(c_); });

  dvnOrders_ = new QWidget(brigade_);
  dvnOrders_->setGeometry(336, 0, 556, kStripHeight);
  const int r0 = 12;
  const int r1 = r0 + kButtonHeight + 16;
  AddButton(dvnOrders_, PanelButton::DvnObj, tr("Set Objective"), 0, r0, 116,
            [this] { DvnObjBtnClick(c_); });
  AddButton(dvnOrders_, PanelButton::DvnFallback, tr("Fallback"), 120, r0, 100,
            [this] { DvnFallbackBtnClick(c_); });
  AddButton(dvnOrders_, PanelButton::DvnHold, tr("Defend"), 224, r0, 100,
            [this] { DvnHoldBtnClick(c_); });
  AddButton(dvnOrders_, PanelButton::DvnEngage, tr("Engage "), 328, r0, 100,
            [this] { DvnEngageBtnClick(c_); });
  AddButton(dvnOrders_, PanelButton::DvnScreen, tr("Screen"), 432, r0, 100,
            [this] { DvnScreenBtnClick(c_); });
  auto* urgency = NewLabel(dvnOrders_, 4, r1, 62, kButtonHeight, BodyFont(13), "caption");
  urgency->setText(tr("Urgency"));
  dvnUrgency_ = UrgencyBox(dvnOrders_, 70, r1);
  AddButton(dvnOrders_, PanelButton::DvnSendOrders, tr("Send Orders"), 328, r1, 204,
            [this] { DvnSendOrders(); });
  dvnOrders_->hide();
}

void CommandPanels::BuildDisplayPanel() {
  display_ = NewPanel();
  // Integer division gives 297, so the columns start at 0, 297 and 594, and two pixels are left
  // over at the right.
  constexpr int column = kStripWidth / 3;
  for (std::size_t k = 0; k < 3; ++k) {
    const int x = static_cast<int>(k) * column;
    displayCaption_[k] = NewLabel(display_, x + 16, 16, column - 32, 20, BodyFont(14), "caption");
    displayValue_[k] =
        NewLabel(display_, x + 16, 38, column - 32, 30, BlackletterFont(24), "title");
    // The first column needs no rule, as it begins at the strip's edge.
    if (k > 0) Rule(display_, x);
  }
}

// Changes the texts only. Labels hidden by DisplayTextInvisible stay hidden and get their dash
// unseen.
void CommandPanels::DisplayTextOff() {
  for (std::size_t k = 0; k < 3; ++k) {
    displayCaption_[k]->clear();
    displayValue_[k]->setText(QStringLiteral("-"));
  }
}

void CommandPanels::DisplayTextInvisible() {
  for (std::size_t k = 0; k < 3; ++k) {
    displayCaption_[k]->hide();
    displayValue_[k]->hide();
  }
}

// Clears the labels before showing them, so the texts of the last town or wagon do not reappear.
// The caller has to fill them afterwards.
void CommandPanels::DisplayTextVisible() {
  for (std::size_t k = 0; k < 3; ++k) {
    displayCaption_[k]->clear();
    displayValue_[k]->clear();
    displayCaption_[k]->show();
    displayValue_[k]->show();
  }
}

// Sets the visibility of frames and rows from the number alone and clears or hides the pane's
// texts. It fills nothing, so callers switch first and write second; the other way round, the new
// information texts would be wiped.
void CommandPanels::SetDisplayPanel(int n) {
  shown_ = n;
  ahq_->setVisible(n == 1);
  chq_->setVisible(n == 2);
  brigade_->setVisible(n == 3);
  display_->setVisible(n == 4 || n == 5);
  armyBtns_->setVisible(n == 1);
  // The rest caption starts afresh at each opening. While deploying, the deployment button takes
  // the place of the order row.
  if (n == 2) {
    button(PanelButton::CHQRest)->setText(QLatin1String(kRestNextDayOnOpen));
    button(PanelButton::FreeDeploy)->setVisible(c_.Deploying);
    corpsBtns_->setVisible(!c_.Deploying);
  } else {
    corpsBtns_->hide();
  }
  // The division's button row keeps its state while its panel reopens.
  if (n == 3)
    dvnOrders_->hide();
  else
    brgdBtns_->hide();
  // Runs for 0 and for the battle panels too. The pane's labels are then made visible, but their
  // frame stays hidden, so nothing appears.
  if (n >= 1 && n <= 3)
    DisplayTextInvisible();
  else
    DisplayTextVisible();
}

// Switches before filling, because the engine's answer may overrule what switching has just set,
// such as whether a button row shows.
void CommandPanels::ShowSelection(int kind) {
  switch (static_cast<PanelKind>(kind)) {
    case PanelKind::Army:
      SetDisplayPanel(1);
      ArmyOrdersDialog();
      break;
    case PanelKind::Corps:
      SetDisplayPanel(2);
      CorpsOrdersDialog();
      break;
    case PanelKind::Division:
      SetDisplayPanel(3);
      BrigadeOrdersDialog();
      break;
    case PanelKind::Information: {
      const Word x = c_.ClickX;
      const Word y = c_.ClickY;
      // The map is indexed from 1, and a click can lie outside it. The test stands first in the
      // condition below, so the map is not read at such a position.
      const bool onMap = x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows;
      // The first entry of the stack decides: Stack[1][1] holds the kind and Stack[2][1] the
      // wagon's number. Any other square, and a click off the map, goes to CityDisplay.
      if (onMap && c_.Map[x][y].StackNmbr != 0 && c_.Map[x][y].Stack[1][1] == kStackWagon)
        SupplyDisplay(c_.Map[x][y].Stack[2][1]);
      else
        CityDisplay();
      break;
    }
    case PanelKind::None:
      SetDisplayPanel(0);
      break;
  }
}

void CommandPanels::ArmyOrdersDialog() {
  // The namespace is needed: inside the class the plain name means this method, which takes no
  // argument.
  const ArmyPanel p = korvane::ArmyOrdersDialog(c_);
  armyText_[0]->setText(Q(p.ArmyText0));
  armyText_[1]->setText(Q(p.ArmyText1));
  armyText_[2]->setText(Q(p.ArmyText2));
  armyText_[7]->setText(Q(p.ArmyText7));
  armyText_[3]->setText(Q(p.ArmyText3));
  armyText_[8]->setText(Q(p.ArmyText8));
  // Navy and grey are matched by name, and any other value gets the red background.
  const char* colour = p.ArmyText8Colour == CommColour::Navy   ? "#1c2c6a"
                       : p.ArmyText8Colour == CommColour::Grey ? "#5a5a5a"
                                                               : "#9a1810";
  armyText_[8]->setStyleSheet(QStringLiteral("background: %1; color: #f4ecd4; border-radius: 2px;")
                                  .arg(QLatin1String(colour)));
  button(PanelButton::AHQCallSply)->setEnabled(p.AHQCallSplyBtnEnabled);
  button(PanelButton::AHQHospital)->setEnabled(p.AHQHospitalBtnEnabled);
  // Has the last word over SetDisplayPanel, which shows the row whenever the army panel opens.
  armyBtns_->setVisible(p.ArmyBtnPanel);
}

// Fills the panel for the corps the campaign has current. Values in force and the controls for a
// new order are set side by side, so the two "To the Guns" boxes may differ.
void CommandPanels::CorpsOrdersDialog() {
  const CorpsPanel p = korvane::CorpsOrdersDialog(c_);
  // This box belongs to the order being written and starts unticked; the status box below takes
  // the engine's value.
  chqToGuns_->setChecked(false);
  // Enabled again on each fill, so that no state is carried over from the corps shown before.
  for (PanelButton b : {PanelButton::CHQWithdraw, PanelButton::CHQHold, PanelButton::CHQAttack,
                        PanelButton::CHQSetObj})
    button(b)->setEnabled(true);
  corpsText_[0]->setText(Q(p.CorpsText0));
  corpsToGuns_->setChecked(p.CorpsToTheGunsBox);
  corpsText_[1]->setText(Q(p.CorpsText1));
  corpsText_[2]->setText(Q(p.CorpsText2));
  corpsText_[4]->setText(Q(p.CorpsText4));
  Put(corpsText_[7], p.CorpsText7);
  corpsText_[3]->setText(Q(p.CorpsText3));
  corpsText_[5]->setText(Q(p.CorpsText5));
  corpsText_[6]->setText(Q(p.CorpsText6));
  corpsText_[8]->setText(Q(p.CorpsText8));
  corpsText_[10]->setText(Q(p.CorpsText10));
  corpsText_[11]->setText(Q(p.CorpsText11));
  corpsText_[9]->setText(Q(p.CorpsText9));
  corpsText_[12]->setText(Q(p.CorpsText12));
  Put(corpsText_[13], p.CorpsText13);
  // The spin box clamps to its range, so a value above 9 would show as 9.
  priority_->setValue(p.PriorityUpDown);
  button(PanelButton::CHQWithdraw)->show();
  button(PanelButton::CHQAttack)->show();
  // Replaces the choice SetDisplayPanel made from the deployment flag.
  corpsBtns_->setVisible(p.CorpsBtnPanel);
  // The unused argument is 0, which tells the hook that a corps is meant. Without a hook the text
  // is empty, and that also clears the line of the previous corps.
  const QString flight = orderInFlight ? orderInFlight(c_.CurCrp, 0) : QString();
  corpsInFlight_->setText(flight);
  // The label holds two short lines, so a long description can be read in full here.
  corpsInFlight_->setToolTip(flight);
}

// Fills the division panel. BrgdBtnPanel has three cases: without a value the row stays as it is,
// false hides it, and true shows it after the three buttons have been set one by one.
void CommandPanels::BrigadeOrdersDialog() {
  const BrigadePanel p = korvane::BrigadeOrdersDialog(c_);
  brgdText_[15]->setText(Q(p.BrgdText15));
  Put(brgdText_[2], p.BrgdText2);
  Put(brgdText_[4], p.BrgdText4);
  brgdText_[6]->setText(Q(p.BrgdText6));
  Put(brgdText_[7], p.BrgdText7);
  Put(brgdText_[5], p.BrgdText5);
  objctvTxt1_->setText(Q(p.ObjctvTxt1));
  objctvTxt1_->setVisible(p.ObjctvTxt1Visible);
  // The buttons' own flags are used only when the row is going to show.
  if (p.BrgdBtnPanel && *p.BrgdBtnPanel) {
    button(PanelButton::DvnTransfer)->setVisible(p.DvnTransferBtn);
    button(PanelButton::DvnSetObj)->setVisible(p.DvnSetObjBtn);
    button(PanelButton::DvnMarchRoute)->setVisible(p.DvnMarchRouteBtn);
  }
  if (p.BrgdBtnPanel) brgdBtns_->setVisible(*p.BrgdBtnPanel);
  // The mirror of the corps call: corps 0 and the current division.
  const QString flight = orderInFlight ? orderInFlight(0, c_.CurDvn) : QString();
  dvnInFlight_->setText(flight);
  dvnInFlight_->setToolTip(flight);
  // The button rows were created later and so lie above this label, which would otherwise be
  // behind them.
  dvnInFlight_->raise();
}

// Writes three caption and value pairs. Call it after SetDisplayPanel(4), which empties the
// labels.
void CommandPanels::ShowInformation(const InformationPane& pane) {
  for (std::size_t k = 0; k < 3; ++k) {
    displayCaption_[k]->setText(Q(pane.captions[k]));
    displayValue_[k]->setText(Q(pane.values[k]));
  }
}

void CommandPanels::MessengerDisplay(Word m) {
  SetDisplayPanel(4);
  ShowInformation(korvane::MessengerDisplay(c_, m));
}

// Passes no town: the engine works out from the campaign which one to describe.
void CommandPanels::CityDisplay() {
  SetDisplayPanel(4);
  ShowInformation(korvane::CityDisplay(c_));
}

void CommandPanels::SupplyDisplay(Word w) {
  SetDisplayPanel(4);
  ShowInformation(korvane::SupplyDisplay(c_, w));
}

// An order the player kept at home leaves him where he was: the panel stays open with
// the order as he prepared it, to be mended and sent again.
void CommandPanels::CorpsSendOrders() {
  const Word corps = c_.CurCrp;
  if (corps < 1 || corps > kCorps) return;
  const bool rest = c_.Game.CrpsHQ[corps].TempRest;
  const bool route = c_.ShowRoute;
  bool aborted = false;
  const OrderReview review = [this, &aborted](Campaign& c) {
    const Word choice = reviewCorpsOrder ? reviewCorpsOrder(c) : kAbortOrder;
    aborted = choice == kAbortOrder;
    return choice;
  };
  if (!CHQSendOrdersBtnClick(c_, static_cast<Word>(priority_->value()), review) || !aborted) return;
  c_.CurCrp = corps;
  c_.CorpsSelected = true;
  ShowSelection(static_cast<int>(PanelKind::Corps));
  c_.Game.CrpsHQ[corps].TempRest = rest;
  if (rest) button(PanelButton::CHQRest)->setText(QLatin1String(kToCancelRest));
  c_.ShowRoute = route;
  c_.UI.Repaint();
}

void CommandPanels::DvnSendOrders() {
  if (!c_.DvnSelected || c_.CurDvn == 0) return;
  const Word dvn = c_.CurDvn;
  const bool corpsSelected = c_.CorpsSelected;
  const bool route = c_.ShowRoute;
  dvnOrders_->hide();
  bool aborted = false;
  const OrderReview review = [this, &aborted](Campaign& c) {
    const Word choice = reviewDvnOrder ? reviewDvnOrder(c) : kAbortOrder;
    aborted = choice == kAbortOrder;
    return choice;
  };
  if (!DvnSendOrdersBtnClick(c_, static_cast<Word>(dvnUrgency_->value()), review) || !aborted)
    return;
  c_.CurDvn = dvn;
  c_.DvnSelected = true;
  c_.CorpsSelected = corpsSelected;
  ShowSelection(static_cast<int>(PanelKind::Division));
  Detach();
  c_.ShowRoute = route;
  c_.UI.Repaint();
}

// Only swaps the rows; no order is given until one of the buttons in the new row is used.
// SetDisplayPanel(3) hides that row again.
void CommandPanels::Detach() {
  dvnOrders_->show();
  brgdBtns_->hide();
  button(PanelButton::DvnScreen)->setVisible(DvnScreenOffered(c_));
}

void CommandPanels::Transfer() {
  // Divisions count from 1, and 0 stands for none, so the dialog opens for an existing number
  // only.
  if (c_.CurDvn < 1 || c_.CurDvn > kDivisions) return;
  DvnTransferDialogue(mainWindow_, mapView_, c_, c_.CurDvn);
}

void CommandPanels::Attach() {
  if (c_.CurArmy < 1 || c_.CurArmy > kArmies) return;
  // The list is modal, so the attachment waits for it to close. With no row current it returns 0,
  // and that is passed on too.
  AttachToCorps(c_, SelectHQAttachment(mainWindow_, c_));
}

}  // namespace korvane::ui
