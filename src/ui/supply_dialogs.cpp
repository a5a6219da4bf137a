#include "ui/supply_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include "state/campaign.h"
#include "supply/supply_orders.h"
#include "ui/artwork.h"

namespace korvane::ui {

namespace {

// Text over the darkened map: a black halo keeps it legible on any part of the picture.
class HaloLabel : public QLabel {
 public:
  HaloLabel(QWidget* parent, QColor colour, int flags = Qt::AlignLeft | Qt::AlignVCenter)
      : QLabel(parent), colour_(colour), flags_(flags) {}

 protected:
  // QLabel's own painting is replaced entirely, so font, alignment and wrapping have to be applied
  // by hand. The text is drawn 24 times in near-opaque black, at each offset of up to two pixels
  // except the centre, and once in colour; the coloured pass must come last or the halo would
  // cover it.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    // The inset equals the halo's reach: text starting at x = 2 and shifted by -2 still begins at
    // 0, so the halo is not cut off at the sides.
    const QRect r = contentsRect().adjusted(2, 0, -2, 0);
    const int flags = flags_ | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    p.setPen(QColor(0, 0, 0, 230));
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (dx != 0 || dy != 0) p.drawText(r.translated(dx, dy), flags, text());
    p.setPen(colour_);
    p.drawText(r, flags, text());
  }

 private:
  QColor colour_;
  int flags_;
};

const QColor kParchment(0xF4, 0xEC, 0xD4);
const QColor kGold(0xE8, 0xC8, 0x72);

QLabel* Line(QWidget* parent, const QString& name, int x, int y, int w, int h, const QFont& font,
             QColor colour = kParchment) {
  auto* label = new HaloLabel(parent, colour);
  label->setObjectName(name);
  label->setFont(font);
  label->setGeometry(x, y, w, h);
  return label;
}

QListWidget* List(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(x, y, w, h);
  return list;
}

QPushButton* Button(QWidget* parent, const QString& text, int x, int y, int w, int h = 28) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, h);
  // Push buttons in a dialog are auto-default, so Enter, for instance after typing an amount,
  // would press one of them. Switching that off leaves the buttons to a click or to the focus.
  b->setAutoDefault(false);
  return b;
}

// Clearing the list also drops its highlight, so a refill always ends with nothing selected. An
// empty list is disabled.
void SetLines(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const std::string& line : lines) list->addItem(FromGameText(line));
  list->setEnabled(!lines.empty());
}

// The French work on a blue ground, everyone else on grey.
QColor SideTint(Word side) {
  // An alpha of 150 out of 255 lets the map show through the tint.
  return side == 1 ? QColor(0x10, 0x20, 0x4A, 150) : QColor(0x30, 0x30, 0x30, 150);
}

QString SideListStyle(Word side) {
  return side == 1 ? QStringLiteral("QListWidget { background: #10204a; }")
                   : QStringLiteral("QListWidget { background: #303030; }");
}

}  // namespace

TSupplyStatus::TSupplyStatus(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side)
    : BackdropDialog(mainWindow, mapView, 620, 520), c_(c), side_(side) {
  setStyleSheet(styleSheet() + SideListStyle(side) +
                QStringLiteral("QSpinBox { font-family: 'EB Garamond'; font-size: 16px;"
                               " font-weight: bold; background: #fbf3dc; color: #2a1d10; }"));
  const QFont caption = BodyFont(16, true);
  LabelEffect7 =
      Line(this, QStringLiteral("LabelEffect7"), 8, 6, 604, 32, BlackletterFont(22), kGold);
  LabelEffect7->setText(tr("Supplies At Operations Center"));

  LabelEffect3 = Line(this, QStringLiteral("LabelEffect3"), 8, 40, 298, 42, caption);
  LabelEffect3->setWordWrap(true);
  DepotListBox = List(this, QStringLiteral("DepotListBox"), 8, 84, 298, 118);
  LabelEffect2 = Line(this, QStringLiteral("LabelEffect2"), 314, 40, 298, 42, caption);
  LabelEffect2->setWordWrap(true);
  CitySupplyListBox = List(this, QStringLiteral("CitySupplyListBox"), 314, 84, 298, 118);

  Line(this, QStringLiteral("LabelEffect5"), 8, 208, 604, 24, caption)
      ->setText(tr("Select corps to send supplies to from the centre of operations."));
  CorpsSupplyListBox = List(this, QStringLiteral("CorpsSupplyListBox"), 8, 234, 298, 100);
  LabelEffect4 = Line(this, QStringLiteral("LabelEffect4"), 314, 234, 298, 42, caption, kGold);
  LabelEffect4->setWordWrap(true);
  Edit1 = new QSpinBox(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(314, 284, 86, 30);
  Edit1->setRange(0, 200);
  Edit1->setValue(1);
  SendSupplyBtn = Button(this, tr("Form Supply Train"), 412, 284, 170, 30);

  Line(this, QStringLiteral("LabelEffect1"), 8, 342, 604, 24, caption)
      ->setText(tr("Supply units in movement now.       ID      Location   To:ID   Supplies"));
  FindSupply = List(this, QStringLiteral("FindSupply"), 8, 368, 604, 108);
  FindSupply->setSelectionMode(QAbstractItemView::NoSelection);
  FindSupply->setFocusPolicy(Qt::NoFocus);
  OKBtn = Button(this, tr("Exit"), 255, 484, 110, 28);

  connect(DepotListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Chosen(DepotListBox, ChooseSupplyDepot(c_, DepotListBox->row(item), choice_, view_));
  });
  connect(CitySupplyListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Chosen(CitySupplyListBox, ChooseSupplyCity(c_, CitySupplyListBox->row(item), choice_, view_));
  });
  connect(CorpsSupplyListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Chosen(CorpsSupplyListBox,
           ChooseSupplyCorps(c_, CorpsSupplyListBox->row(item), choice_, view_));
  });
  connect(Edit1, &QSpinBox::valueChanged, this, [this](int value) { AmountChanged(value); });
  connect(SendSupplyBtn, &QPushButton::clicked, this, [this] { SendSupplyBtnClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
  Fill();
  // No list takes the focus when the window opens: that would make its first line
  // current, as if the player had chosen it.
  OKBtn->setFocus();
}

void TSupplyStatus::paintEvent(QPaintEvent* event) {
  // The backdrop goes first, since it would otherwise paint over the tint. The tint stops two
  // pixels short of the edge.
  BackdropDialog::paintEvent(event);
  QPainter p(this);
  p.fillRect(rect().adjusted(2, 2, -2, -2), SideTint(side_));
}

void TSupplyStatus::Fill() {
  FillSupplyStatus(c_, side_, view_);
  SetLines(FindSupply, view_.WagonLines);
  // SetLines has just disabled this list if no wagon is on the road; it is for reading only, so it
  // stays enabled either way.
  FindSupply->setEnabled(true);
  SetLines(DepotListBox, view_.DepotLines);
  SetLines(CitySupplyListBox, view_.CityLines);
  SetLines(CorpsSupplyListBox, view_.CorpsLines);
  ShowView();
}

// Copies the labels and shows or hides the sending controls without touching the lists, so Chosen
// can call it and keep the highlight the player just made.
void TSupplyStatus::ShowView() {
  LabelEffect7->setText(FromGameText(view_.LabelEffect7));
  LabelEffect3->setText(FromGameText(view_.LabelEffect3));
  LabelEffect2->setText(FromGameText(view_.LabelEffect2));
  LabelEffect4->setText(FromGameText(view_.LabelEffect4));
  LabelEffect4->setVisible(view_.Selecting);
  Edit1->setVisible(view_.Selecting);
  SendSupplyBtn->setVisible(view_.Selecting);
}

// A line that may not be chosen keeps no highlight, so the window never shows a choice
// the dialog does not hold.
void TSupplyStatus::Chosen(QListWidget* list, bool accepted) {
  if (!accepted) {
    list->clearSelection();
    return;
  }
  // One choice is spread over three lists, and each list keeps its own selection, so the other two
  // must be cleared by hand.
  for (QListWidget* other : {DepotListBox, CitySupplyListBox, CorpsSupplyListBox})
    if (other != list) other->clearSelection();
  ShowView();
}

// Setting the spin box sends valueChanged again, so this method re-enters itself once with the
// lowered amount. If 120 is entered and the limit is 80, the box is set to 80, and the second call
// finds 80 not below 80 and stops. The box's range of 0 to 200 keeps the conversion to Word exact.
void TSupplyStatus::AmountChanged(int value) {
  const Word limited = LimitSupplyAmount(c_, choice_, static_cast<Word>(value));
  if (static_cast<int>(limited) < value) Edit1->setValue(limited);
}

void TSupplyStatus::SendSupplyBtnClick() {
  FormSupplyTrain(c_, choice_, static_cast<Word>(Edit1->value()));
  // The window stays open after a train is formed, so everything is read again from the campaign
  // and the player can go on from the new figures.
  Fill();
}

THospDepForm::THospDepForm(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word kind)
    : BackdropDialog(mainWindow, mapView, 380, 340), c_(c), kind_(kind) {
  LabelEffect2 =
      Line(this, QStringLiteral("LabelEffect2"), 8, 4, 364, 32, BlackletterFont(21), kGold);
  LabelEffect2->setText(FromGameText(TownDialogTitle(kind)));
  DepotListBox = List(this, QStringLiteral("DepotListBox"), 8, 40, 364, 224);
  const std::vector<std::string> lines = TownDialogLines(c_, kind);
  for (const std::string& line : lines) DepotListBox->addItem(FromGameText(line));
  if (kind != kListDepots) DepotListBox->setEnabled(!lines.empty());
  LabelEffect1 = Line(this, QStringLiteral("LabelEffect1"), 8, 268, 364, 26, BodyFont(16, true));
  LabelEffect1->setVisible(kind != kListDepots);
  OKBtn = Button(this, tr("OK"), 135, 302, 110, 28);
  connect(DepotListBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LineClicked(DepotListBox->row(item)); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  OKBtn->setFocus();
}

// The depot list only informs: a click there sends nothing, since it would otherwise
// send whichever town order the player chose last, to a town he only meant to look at.
void THospDepForm::LineClicked(int row) {
  if (kind_ == kListDepots) return;
  if (row < 0 || static_cast<std::size_t>(row) >= c_.DepotList.size()) return;
  const Word town = c_.DepotList[static_cast<std::size_t>(row)];
  // Without a word back the player cannot tell a sent order from a missed click, and
  // every further click sends another messenger.
  if (SendTownOrder(c_, town) == 0) {
    LabelEffect1->setText(tr("No messenger is free."));
    return;
  }
  LabelEffect1->setText(tr("Messenger sent to ") + FromGameText(c_.Game.Cities[town].Name.str()));
}

void THospDepForm::OKBtnClick() {
  // A row can be current without being selected, for example after the list merely takes the
  // focus, so both are tested. The row test must come first, because currentItem() is null when
  // there is no current row. If a test fails, ChosenTown stays 0.
  const int row = DepotListBox->currentRow();
  if (kind_ == kListDepots && row >= 0 && static_cast<std::size_t>(row) < c_.DepotList.size() &&
      DepotListBox->currentItem()->isSelected())
    ChosenTown = c_.DepotList[static_cast<std::size_t>(row)];
  done(1);
}

namespace {

// The dialog lives on the stack, and ChosenTown is copied out after exec() returns and before it
// is destroyed. The order kinds leave it at 0.
Word TownDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word kind) {
  THospDepForm dialog(mainWindow, mapView, c, kind);
  dialog.exec();
  return dialog.ChosenTown;
}

}  // namespace

void CallViewSupply(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side) {
  TSupplyStatus dialog(mainWindow, mapView, c, side);
  dialog.exec();
}

void CallSetUpLOC(QWidget* mainWindow, const QImage& mapView, Campaign& c) {
  // SendTownOrder is given only the campaign and the town, so the kind of order must be in
  // TownOrderKind before the first click. The same holds for the hospital and depot-burning calls
  // below.
  c.TownOrderKind = kOrderCommCentre;
  TownDialog(mainWindow, mapView, c, kOrderCommCentre);
}

void CallSetUpHospital(QWidget* mainWindow, const QImage& mapView, Campaign& c) {
  c.TownOrderKind = kOrderHospital;
  TownDialog(mainWindow, mapView, c, kOrderHospital);
}

void CallBurnDepot(QWidget* mainWindow, const QImage& mapView, Campaign& c) {
  c.TownOrderKind = kOrderBurnDepot;
  TownDialog(mainWindow, mapView, c, kOrderBurnDepot);
}

// Leaves TownOrderKind as it was, since this list sends no orders.
void ListOfDepots(QWidget* mainWindow, const QImage& mapView, Campaign& c) {
  const Word t = TownDialog(mainWindow, mapView, c, kListDepots);
  // Town 0 means no depot was chosen, so the map stays where it is; the upper bound guards the
  // index into Cities.
  if (t >= 1 && t <= kTowns) c.UI.ScrollToHex(c.Game.Cities[t].LX, c.Game.Cities[t].LY);
}

}  // namespace korvane::ui
