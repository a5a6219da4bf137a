// "How to play": a short guide to orders, messengers, fog of war, supply and battles, and
// the first-day hints a new game opens with.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace korvane::ui {

// The guide's text (rich text), also for tests.
QString HowToPlayText();

class HelpWindow : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(HelpWindow)

 public:
  explicit HelpWindow(QWidget* parent);
  QCheckBox* hintsBox() const { return hints_; }
  QTextBrowser* text() const { return text_; }
  QPushButton* briefingButton() const { return briefing_; }
  std::function<void(bool)> onHintsChanged;
  // "Briefing": the present scenario's aims and how it is won.
  std::function<void()> onBriefing;

 private:
  QTextBrowser* text_;
  QCheckBox* hints_;
  QPushButton* briefing_;
};

// A hint with "OK" and "Show hints in new games" ticked.
class HintBox : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(HintBox)

 public:
  HintBox(QWidget* parent, const QString& text);
  bool showAgain() const;
  QCheckBox* againBox() const { return again_; }

 private:
  QCheckBox* again_;
};

}  // namespace korvane::ui
