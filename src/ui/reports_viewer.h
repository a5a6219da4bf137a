// The reports viewer: the battle and capture reports waiting at the player's army, one
// at a time, over the darkened map.
#pragma once

#include <QCoreApplication>
#include "command/reports.h"
#include "ui/dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

class TReadReportsForm : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(TReadReportsForm)

 public:
  TReadReportsForm(QWidget* mainWindow, const QImage& mapView, Campaign& c);

  void NextReportBtnClick();
  void ExitReportsBtnClick();

  Word CurRpt() const { return viewer_.CurRpt; }
  QPlainTextEdit* ReportMemo() const { return memo_; }
  QLabel* NmbrRptsLbl() const { return label_; }
  QPushButton* NextReportBtn() const { return next_; }
  QPushButton* ExitReportsBtn() const { return exit_; }

 private:
  void ShowViewer();
  Campaign& c_;
  ReportsViewer viewer_;
  QPlainTextEdit* memo_;
  QLabel* label_;
  QPushButton* next_;
  QPushButton* exit_;
};

}  // namespace korvane::ui
