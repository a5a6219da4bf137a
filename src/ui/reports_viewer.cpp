#include "ui/reports_viewer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/artwork.h"

namespace korvane::ui {

namespace {

// Navy buttons with white blackletter captions, lighter at the top like the other
// gradient buttons of the game.
const char* const kViewerStyle =
    "QPushButton { color: #ffffff; border: 1px solid #0a0a30; border-radius: 0px;"
    "  padding: 0px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "  stop:0 #3a4a9a, stop:1 #0a1050); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "  stop:0 #4a5aaa, stop:1 #1a2070); }"
    "QPushButton:pressed { background: #0a1050; }"
    "QPushButton:disabled { color: #8a8aa0; }"
    "QPlainTextEdit { color: #000000; background: #f4ecd4; border: none; }";

// The italic flag is set on a local copy, so the upright blackletter of the label and buttons is
// unaffected.
QFont ItalicBlackletter(int px) {
  QFont f = BlackletterFont(px);
  f.setItalic(true);
  return f;
}

}  // namespace

TReadReportsForm::TReadReportsForm(QWidget* mainWindow, const QImage& mapView, Campaign& c)
    : BackdropDialog(mainWindow, mapView, 411, 471), c_(c), viewer_(OpenReportsViewer(c)) {
  // The shared sheet names the body face for every button; these captions are blackletter.
  setStyleSheet(styleSheet() + QLatin1String(kViewerStyle) +
                QStringLiteral("QPushButton { font-family: '%1'; font-size: 24px;"
                               " font-weight: normal; }")
                    .arg(BlackletterFamily()));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("ReportMemo"));
  memo_->setGeometry(2, 0, 407, 419);
  memo_->setReadOnly(true);
  memo_->setFont(ItalicBlackletter(19));
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setFrameShape(QFrame::NoFrame);

  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("NmbrRptsLbl"));
  label_->setGeometry(0, 419, 410, 26);
  label_->setFont(BlackletterFont(19));
  label_->setAlignment(Qt::AlignCenter);
  label_->setStyleSheet(QStringLiteral("color: #ffffff; background: #000080;"));

  next_ = new QPushButton(tr("Next  Report"), this);
  next_->setGeometry(0, 445, 205, 25);
  next_->setFont(BlackletterFont(24));
  exit_ = new QPushButton(tr("Exit Reports"), this);
  exit_->setGeometry(205, 445, 205, 25);
  exit_->setFont(BlackletterFont(24));
  next_->setDefault(true);
  connect(next_, &QPushButton::clicked, this, [this] { NextReportBtnClick(); });
  connect(exit_, &QPushButton::clicked, this, [this] { ExitReportsBtnClick(); });
  ShowViewer();
}

// The korvane:: prefix is required: inside the class the plain name means this method, not the
// game function. If that function returns false, the display is left as it is.
void TReadReportsForm::NextReportBtnClick() {
  if (!korvane::NextReportBtnClick(c_, viewer_)) return;
  ShowViewer();
}

void TReadReportsForm::ExitReportsBtnClick() {
  done(1);
}

// Replaces the whole content from viewer_, one memo line per entry. An empty ReportMemo leaves the
// memo blank.
void TReadReportsForm::ShowViewer() {
  label_->setText(FromGameText(viewer_.NmbrRptsLbl));
  QStringList lines;
  for (const std::string& line : viewer_.ReportMemo) lines << FromGameText(line);
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace korvane::ui
