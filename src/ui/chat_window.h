// The chat window ("Chat"): the lines the two players exchange, and the news of a player
// arriving or leaving. There is one for the whole run of the program; it has no close
// button and comes forward on demand ("Open Chat") and whenever a line arrives.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvane::ui {

class ChatWindow : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(ChatWindow)

 public:
  explicit ChatWindow(QWidget* parent);

  void AddLine(const QString& line);
  // Brings the window forward without taking the keyboard from the map.
  void ShowWindow();

  QPlainTextEdit* log() const { return MsgLog_; }
  QLineEdit* edit() const { return MessageEdit_; }
  QPushButton* sendButton() const { return SendMessageBtn_; }
  QLabel* counter() const { return Counter_; }

  // A line the player sends, already cut to what the message holds, in the game's text.
  std::function<void(const std::string&)> onSend;

 private:
  void SendMessageBtnClick();

  QPlainTextEdit* MsgLog_;
  QLineEdit* MessageEdit_;
  QPushButton* SendMessageBtn_;
  QLabel* Counter_;
};

}  // namespace korvane::ui
