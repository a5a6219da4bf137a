// The quartermaster's windows: the supply train dialog, in which the player forms wagons
// between the army's centre of operations, its depots, towns and corps, and the town
// dialog, which sends a town order (a new communication centre, a new hospital, burning
// a depot) by messenger with every click on a town, or lists the friendly depots.
//
// The main window's edge hot spots are switched off and on by the caller, around each
// call.
#pragma once

#include <QCoreApplication>
#include <QImage>

#include "state/records.h"
#include "supply/supply_dialogs.h"
#include "ui/dialogs.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

class TSupplyStatus : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(TSupplyStatus)

 public:
  // `side` is the side whose wagons are listed; the window is blue for side 1 and grey
  // for any other.
  TSupplyStatus(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side);

  const SupplyTrainChoice& choice() const { return choice_; }

  QLabel* LabelEffect7 = nullptr;  // the centre of operations' stock
  QLabel* LabelEffect3 = nullptr;
  QListWidget* DepotListBox = nullptr;
  QLabel* LabelEffect2 = nullptr;
  QListWidget* CitySupplyListBox = nullptr;
  QListWidget* CorpsSupplyListBox = nullptr;
  QLabel* LabelEffect4 = nullptr;  // the line chosen
  QSpinBox* Edit1 = nullptr;       // the amount, 0..200
  QPushButton* SendSupplyBtn = nullptr;
  QListWidget* FindSupply = nullptr;  // the wagons on the road
  QPushButton* OKBtn = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Fill();
  void ShowView();
  void Chosen(QListWidget* list, bool accepted);
  void SendSupplyBtnClick();
  void AmountChanged(int value);

  Campaign& c_;
  Word side_;
  SupplyTrainChoice choice_;
  SupplyStatusView view_;
};

// The town dialog for order kind `kind` (kOrderCommCentre, kOrderHospital,
// kOrderBurnDepot) or the depot list (kListDepots).
class THospDepForm : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(THospDepForm)

 public:
  THospDepForm(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word kind);

  QLabel* LabelEffect2 = nullptr;  // the title
  QListWidget* DepotListBox = nullptr;
  QLabel* LabelEffect1 = nullptr;
  QPushButton* OKBtn = nullptr;
  // The depot list only: the depot chosen when "OK" was pressed, 0 for none.
  Word ChosenTown = 0;

 private:
  void LineClicked(int row);
  void OKBtnClick();

  Campaign& c_;
  Word kind_;
};

// "Supply Train": the supply train dialog for `side` (the player's).
void CallViewSupply(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side);
// "Set Line of Comm Head", "Setup Hospital", "Burn Depot": each click on a town sends
// that order by messenger; the dialog stays open until "OK".
void CallSetUpLOC(QWidget* mainWindow, const QImage& mapView, Campaign& c);
void CallSetUpHospital(QWidget* mainWindow, const QImage& mapView, Campaign& c);
void CallBurnDepot(QWidget* mainWindow, const QImage& mapView, Campaign& c);
// "List Depots": the friendly depots, for reading; a depot chosen when "OK" is pressed
// is centred on the map.
void ListOfDepots(QWidget* mainWindow, const QImage& mapView, Campaign& c);

}  // namespace korvane::ui
