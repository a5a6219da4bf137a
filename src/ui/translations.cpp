#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvane::ui {

bool InstallTranslations(const QLocale& locale) {
  static QTranslator* qt = nullptr;
  static QTranslator* game = nullptr;
  for (QTranslator** t : {&qt, &game}) {
    if (*t != nullptr) {
      QCoreApplication::removeTranslator(*t);
      delete *t;
    }
    *t = new QTranslator(QCoreApplication::instance());
  }
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  const bool found =
      game->load(locale, QStringLiteral("korvane"), QStringLiteral("_"), QStringLiteral(":/i18n"));
  if (found) QCoreApplication::installTranslator(game);
  return found;
}

}  // namespace korvane::ui
