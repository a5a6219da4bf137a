#include "ui/chat_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// What one chat message carries.
constexpr int kChatCapacity = 40;
// The lines the log keeps: a long game's chat, or a peer that floods it, cannot make the
// window hold more than this; the oldest go first.
constexpr int kChatLines = 500;

}  // namespace

ChatWindow::ChatWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(tr("Chat"));
  setObjectName(QStringLiteral("KVNChatForm"));
  setFixedSize(440, 250);
  setStyleSheet(DialogStyleSheet());
  MsgLog_ = new QPlainTextEdit(this);
  MsgLog_->setGeometry(8, 8, 424, 190);
  MsgLog_->setReadOnly(true);
  MsgLog_->setFont(BodyFont(15, true));
  MsgLog_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: black; }"));
  MsgLog_->setMaximumBlockCount(kChatLines);
  MessageEdit_ = new QLineEdit(this);
  MessageEdit_->setGeometry(8, 210, 244, 30);
  MessageEdit_->setMaxLength(kChatCapacity);
  MessageEdit_->setFont(BodyFont(15, true));
  MessageEdit_->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: silver; }"));
  SendMessageBtn_ = new QPushButton(tr("Send Message"), this);
  SendMessageBtn_->setGeometry(306, 208, 126, 34);
  connect(SendMessageBtn_, &QPushButton::clicked, this, [this] { SendMessageBtnClick(); });
  connect(MessageEdit_, &QLineEdit::returnPressed, this, [this] { SendMessageBtnClick(); });
  // How much of the line's room is used, so that nobody types past it unawares.
  Counter_ = new QLabel(this);
  Counter_->setGeometry(256, 210, 46, 30);
  Counter_->setAlignment(Qt::AlignCenter);
  auto count = [this] {
    Counter_->setText(QStringLiteral("%1/%2").arg(MessageEdit_->text().size()).arg(kChatCapacity));
  };
  connect(MessageEdit_, &QLineEdit::textChanged, this, count);
  count();
}

void ChatWindow::AddLine(const QString& line) {
  MsgLog_->appendPlainText(line);
  MsgLog_->verticalScrollBar()->setValue(MsgLog_->verticalScrollBar()->maximum());
}

void ChatWindow::ShowWindow() {
  show();
  raise();
}

// An empty line says nothing to the other player and is not sent.
void ChatWindow::SendMessageBtnClick() {
  const QString text = MessageEdit_->text().left(kChatCapacity);
  if (text.trimmed().isEmpty()) return;
  if (onSend) onSend(text.toLatin1().toStdString());
  MessageEdit_->clear();
}

}  // namespace korvane::ui
