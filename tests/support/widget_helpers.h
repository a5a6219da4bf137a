// What the widget tests share: pictures of what they drove, and answering modal windows
// that a click opens and that would otherwise wait for a player.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace korvane::ui {

// With KORVANE_UI_SHOTS set to a folder, the tests leave pictures of what they drove there.
inline void SaveShot(QWidget* w, const char* name) {
  const QString dir = qEnvironmentVariable("KORVANE_UI_SHOTS");
  if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + ".png");
}

// Runs `act` on the next modal window as soon as it is open.
inline void OnNextModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    poll->stop();
    poll->deleteLater();
    act(w);
  });
  poll->start();
}

}  // namespace korvane::ui
