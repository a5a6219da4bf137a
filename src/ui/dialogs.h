// The small modal windows of the main window: the message dialog and the self-closing
// announcement, the find, division transfer and headquarters attachment dialogs, the
// game-parameter screen and the victory screen. Most share one look: no frame, placed
// over the map, on a darkened copy of the map view.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <string>
#include <vector>

#include "command/reports.h"
#include "frontend.h"
#include "state/records.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QCheckBox;
class QComboBox;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// The scratch picture the backdrops are built in.
inline constexpr int kBackdropWidth = 745;
inline constexpr int kBackdropHeight = 534;

// The top-left w x h of the map view with every second pixel blackened in a checkerboard:
// on even rows the odd columns, on odd rows the even ones. Beyond the scratch picture's
// 745 x 534 (or the view) the copy is black.
QImage DarkenedBackdrop(const QImage& mapView, int w, int h);

// The player's choice of a plain dark backdrop instead of the see-through one, for every
// dialog made from now on.
void SetSolidBackdrops(bool on);
bool SolidBackdrops();
// How the map view's picture is shown on the screen (below 1 when zoomed out, where the
// picture holds more pixels than the screen shows), so that a backdrop copies what lies
// behind the dialog.
void SetBackdropScale(double scale);

// A dialog without a frame, on its backdrop, at (2, 59) from the main window's corner.
class BackdropDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(BackdropDialog)

 public:
  BackdropDialog(QWidget* mainWindow, const QImage& mapView, int w, int h);
  const QImage& backdrop() const { return back_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage back_;
};

class MessageBox : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(MessageBox)

 public:
  // With `details`, a "Details" button shows that text in place of the message.
  MessageBox(QWidget* mainWindow, const QImage& mapView, const QString& text,
             const QString& details = QString());
  QPushButton* okButton() const { return ok_; }
  QPushButton* detailsButton() const { return detailsBtn_; }
  QWidget* detailsText() const { return details_; }

 private:
  QPushButton* ok_;
  QPushButton* detailsBtn_ = nullptr;
  QWidget* message_ = nullptr;
  QWidget* details_ = nullptr;
};

// A file that could not be read, in a player's words: which file, that the game goes on,
// what may be wrong; the reader's own line stays behind "Details".
QString FileProblemText(const QString& fileName, bool savedGame);

// Shows its text for two ticks of a one-second timer and closes itself; the player
// cannot close it earlier.
class Announcement : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(Announcement)

 public:
  Announcement(QWidget* mainWindow, const QImage& mapView, const QString& text);
  int ticks() const { return counter_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}

 private:
  void Tick();
  QTimer timer_;
  int counter_ = 0;
  bool done_ = false;
};

// "Select formation to center map on".
class FindDialog : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(FindDialog)

 public:
  FindDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side, Word kind);
  QListWidget* list() const { return list_; }
  QPushButton* okButton() const { return ok_; }
  // After OK: the chosen hex, 0 when nothing was chosen.
  Word X = 0;
  Word Y = 0;

 private:
  Campaign& c_;
  Word kind_;
  std::vector<std::string> lines_;
  QListWidget* list_;
  QPushButton* ok_;
};

bool CallFindFormation(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side,
                       Word kind, Word& X, Word& Y);

class TransferDialog : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(TransferDialog)

 public:
  TransferDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word d);
  QListWidget* list() const { return list_; }
  QPushButton* transferButton() const { return transfer_; }

 private:
  Campaign& c_;
  Word d_;
  std::vector<Word> corps_;
  QListWidget* list_;
  QPushButton* transfer_;
};

void DvnTransferDialogue(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word d);

class HQAttachDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(HQAttachDialog)

 public:
  HQAttachDialog(QWidget* parent, const Campaign& c);
  Word result() const;
  QListWidget* list() const { return list_; }

 private:
  std::vector<Word> corps_;
  QListWidget* list_;
};

Word SelectHQAttachment(QWidget* parent, const Campaign& c);

class GameParaDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(GameParaDialog)

 public:
  GameParaDialog(QWidget* parent, Campaign& c);
  void ReadBack();
  // The window's own display settings, beside the game's: how battles are shown (0..2)
  // and the solid backdrops. The caller fills and reads them.
  QComboBox* battleDisplayBox() const { return battles_; }
  QCheckBox* solidBackdropBox() const { return solid_; }
  // Whether games are recorded as replays, from the next game started or loaded.
  QCheckBox* recordReplaysBox() const { return record_; }

 private:
  QComboBox* battles_;
  QCheckBox* solid_;
  QCheckBox* record_;
  Campaign& c_;
  QSpinBox* speed_;
  QCheckBox* autoSave_;
  QCheckBox* autoScroll_;
};

class VictoryDialog : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(VictoryDialog)

 public:
  // `thresholds`: the scenario's levels of victory, shown beside the gauge.
  VictoryDialog(QWidget* mainWindow, const QImage& mapView, const VictoryScreen& screen,
                const TVictory& thresholds);
};

// What the player does once the campaign is over.
enum class EndChoice { Stay, NewGame, Quit, Replay };

// After the verdict: the verdict again with the balance, and the ways on. "Replay this
// campaign" is offered only when the window can replay one.
class EndOfGameDialog : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(EndOfGameDialog)

 public:
  EndOfGameDialog(QWidget* mainWindow, const QImage& mapView, const QString& verdict,
                  const QString& figures, bool offerReplay);
  EndChoice choice() const { return choice_; }
  QPushButton* button(EndChoice c) const { return buttons_[static_cast<int>(c)]; }

 private:
  EndChoice choice_ = EndChoice::Stay;
  QPushButton* buttons_[4] = {};
};

// The look shared by every window: parchment buttons, Garamond text.
QString DialogStyleSheet();

}  // namespace korvane::ui
