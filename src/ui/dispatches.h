// What the player has been told and what he has sent: the dispatch log, which keeps every
// message and announcement of the game with its date, and the orders in transit, read
// from the messenger pool.
//
// The log keeps only what the player's headquarters could know. The rules tell a player
// who does not play under full fog of war about every capture, including how much an
// enemy corps foraged; a box may say so (the rules decide the boxes), but the written
// record of the headquarters has no such lines.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "state/records.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

struct LogEntry {
  QString when;  // "Oct 9th 1806, Morning"
  QString text;
};

class DispatchLog {
 public:
  // Adds `text`, told at `when`, unless it repeats a line already written at that same
  // moment (the rules sometimes tell one event twice). Returns whether it was written.
  bool Add(const QString& when, const QString& text);
  const std::vector<LogEntry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // Whether `text` told at `when` is already in the log.
  bool Has(const QString& when, const QString& text) const;

 private:
  std::vector<LogEntry> entries_;
};

// The log's window: dated lines, newest last, and the setting that sends announcements to
// the log without a box. It stays open beside the map.
class DispatchLogWindow : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(DispatchLogWindow)

 public:
  DispatchLogWindow(QWidget* parent, const DispatchLog& log);
  void Refresh();
  QPlainTextEdit* text() const { return text_; }
  QCheckBox* logOnlyBox() const { return logOnly_; }
  std::function<void(bool)> onLogOnlyChanged;

 private:
  const DispatchLog& log_;
  QPlainTextEdit* text_;
  QCheckBox* logOnly_;
};

// One messenger of the player's side on its way.
struct OrderInTransit {
  Word msgr = 0;
  QString addressee;  // the corps leader's, division's or town's name
  QString content;    // "to Neustadt (Saale), Engage" or the town order
  QString sent;       // when it left, or how long it has been riding
  QString due;        // expected arrival
  Word toCorps = 0;
  Word toDvn = 0;
  Word x = 0;  // where it rides now
  Word y = 0;
};

// The moment each of the player's messengers left, as the window saw it leave; a
// messenger of a loaded game has no entry and is described by its time on the road.
struct SendTimes {
  std::vector<std::pair<Word, QString>> sent;
  void Record(Word msgr, const QString& when);
  QString Of(Word msgr) const;
  void Forget(Word msgr);
};

// Every active messenger of the player's side that carries an order of his army
// headquarters, in pool order. The expected arrival comes from a trace of the
// messenger's route that leaves the rules' working route as it was.
// Without `arrival` the expected arrival is left empty and nothing is traced (for use in
// the middle of the rules' own movement).
std::vector<OrderInTransit> OrdersInTransit(Campaign& c, const SendTimes& times,
                                            bool arrival = true);

// The first order in transit to corps `corps` (or division `dvn`), if any.
const OrderInTransit* OrderFor(const std::vector<OrderInTransit>& orders, Word corps, Word dvn);

class OrdersWindow : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(OrdersWindow)

 public:
  OrdersWindow(QWidget* parent, Campaign& c, const SendTimes& times);
  void Refresh();
  QTreeWidget* list() const { return list_; }
  QCheckBox* showOnMapBox() const { return onMap_; }
  std::function<void(bool)> onShowOnMapChanged;
  // A double click on a line centres the map on the addressee.
  std::function<void(Word x, Word y)> onCentre;

 private:
  Campaign& c_;
  const SendTimes& times_;
  QTreeWidget* list_;
  QCheckBox* onMap_;
  QLabel* empty_;
};

}  // namespace korvane::ui
