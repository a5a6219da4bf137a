// The command panels of the strip below the map: the army, corps and division panels with
// their order buttons, and the three-field information pane. One shows at a time. The
// texts come composed from the engine (command/panels.h); the buttons call its handlers.
#pragma once

#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <array>
#include <functional>

#include "command/panels.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// Every button of the panels, for tests and for the main window's hooks.
enum class PanelButton {
  // Army row.
  AHQSetObj,
  AHQCallSply,
  AttachToCorps,
  AHQHospital,
  AHQBurnDepot,
  AHQSetLOC,
  // Corps row.
  CHQSetObj,
  CHQSetRetreat,
  CHQWithdraw,
  CHQHold,
  CHQAttack,
  CHQRest,
  CHQSendOrders,
  FreeDeploy,
  // Division rows.
  DvnSetObj,  // "Detach"
  DvnTransfer,
  DvnMarchRoute,
  DvnObj,
  DvnFallback,
  DvnHold,
  DvnEngage,
  DvnScreen,
  DvnSendOrders,
};
inline constexpr int kPanelButtonCount = 23;

class CommandPanels : public QFrame {
  Q_DECLARE_TR_FUNCTIONS(CommandPanels)

 public:
  // `mainWindow` and `mapView` are what the dialogs opened from the panels sit on.
  CommandPanels(QWidget* parent, Campaign& c, QWidget* mainWindow, const QImage& mapView);

  // Shows panel n of the strip and hides the others: 0 none, 1 army, 2 corps,
  // 3 division, 4 and 5 the information pane; 6 and 7 (the battle panels, which the main
  // window shows) hide all of these.
  void SetDisplayPanel(int n);
  // The selection on the map opened panel `kind` (flow/map_interaction.h): shows and
  // fills it; a wagon or a town shows in the information pane.
  void ShowSelection(int kind);

  void ArmyOrdersDialog();
  void CorpsOrdersDialog();
  void BrigadeOrdersDialog();
  void MessengerDisplay(Word m);
  void CityDisplay();
  void SupplyDisplay(Word w);
  void DisplayTextOff();
  void DisplayTextInvisible();
  void DisplayTextVisible();

  // Windows of others the buttons open; an empty hook does nothing.
  OrderReview reviewCorpsOrder;
  OrderReview reviewDvnOrder;
  std::function<void()> supplyTrain;
  std::function<void()> setupHospital;
  std::function<void()> burnDepot;
  std::function<void()> setLineOfComm;
  // A one-line description of the order riding to corps `corps` or division `dvn`, empty
  // when none is on its way.
  std::function<QString(Word corps, Word dvn)> orderInFlight;
  QLabel* corpsInFlight() const { return corpsInFlight_; }
  QLabel* dvnInFlight() const { return dvnInFlight_; }

  int shownPanel() const { return shown_; }
  QFrame* ahqPanel() const { return ahq_; }
  QFrame* chqPanel() const { return chq_; }
  QFrame* brigadePanel() const { return brigade_; }
  QFrame* displayPanel() const { return display_; }
  QWidget* armyBtnPanel() const { return armyBtns_; }
  QWidget* corpsBtnPanel() const { return corpsBtns_; }
  QWidget* brgdBtnPanel() const { return brgdBtns_; }
  QWidget* dvnOrdersPanel() const { return dvnOrders_; }
  QPushButton* button(PanelButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
  // Value labels by their number: ArmyText0..8, CorpsText0..13, BrgdText0..15.
  QLabel* armyText(int n) const { return armyText_[Index(n, armyText_.size())]; }
  QLabel* corpsText(int n) const { return corpsText_[Index(n, corpsText_.size())]; }
  QLabel* brgdText(int n) const { return brgdText_[Index(n, brgdText_.size())]; }
  QLabel* objectiveText() const { return objctvTxt1_; }
  // The information pane, pairs 0..2: caption (DisplayText11..13) and value (DisplayText1..3).
  QLabel* displayCaption(int pair) const { return displayCaption_[Index(pair, 3)]; }
  QLabel* displayValue(int pair) const { return displayValue_[Index(pair, 3)]; }
  QCheckBox* corpsToTheGunsBox() const { return corpsToGuns_; }
  QCheckBox* chqToTheGunsBox() const { return chqToGuns_; }
  QSpinBox* priorityUpDown() const { return priority_; }
  QSpinBox* dvnUrgency() const { return dvnUrgency_; }

 private:
  static std::size_t Index(int n, std::size_t size) {
    return n < 0 ? 0 : static_cast<std::size_t>(n) >= size ? size - 1 : static_cast<std::size_t>(n);
  }
  void BuildArmyPanel();
  void BuildCorpsPanel();
  void BuildBrigadePanel();
  void BuildDisplayPanel();
  QFrame* NewPanel();
  QPushButton* AddButton(QWidget* row, PanelButton b, const QString& caption, int x, int y, int w,
                         std::function<void()> click);
  QLabel* AddValue(QWidget* panel, const QString& caption, int x, int y, int captionW, int valueW);
  void ShowInformation(const InformationPane& pane);
  void CorpsSendOrders();
  void DvnSendOrders();
  void Detach();
  void Transfer();
  void Attach();

  Campaign& c_;
  QWidget* mainWindow_;
  const QImage& mapView_;
  int shown_ = 0;
  QFrame* ahq_ = nullptr;
  QFrame* chq_ = nullptr;
  QFrame* brigade_ = nullptr;
  QFrame* display_ = nullptr;
  QWidget* armyBtns_ = nullptr;
  QWidget* corpsBtns_ = nullptr;
  QWidget* brgdBtns_ = nullptr;
  QWidget* dvnOrders_ = nullptr;
  std::array<QPushButton*, kPanelButtonCount> buttons_{};
  std::array<QLabel*, 9> armyText_{};
  std::array<QLabel*, 14> corpsText_{};
  std::array<QLabel*, 16> brgdText_{};
  QLabel* objctvTxt1_ = nullptr;
  QLabel* corpsInFlight_ = nullptr;
  QLabel* dvnInFlight_ = nullptr;
  QLabel* objctvCaption_ = nullptr;
  std::array<QLabel*, 3> displayCaption_{};
  std::array<QLabel*, 3> displayValue_{};
  QCheckBox* corpsToGuns_ = nullptr;
  QCheckBox* chqToGuns_ = nullptr;
  QSpinBox* priority_ = nullptr;
  QSpinBox* dvnUrgency_ = nullptr;
};

}  // namespace korvane::ui
