// The window's language: Qt's own texts (Yes, No, Cancel, the file dialogs) from Qt's
// translations, the game's from the .qm files compiled in under :/i18n. Texts the rules
// compose in the engine keep their English words.
#pragma once

#include <QLocale>

namespace korvane::ui {

// Installs the translations for `locale` into the running application, replacing those
// of an earlier call. A language with no translation leaves the English texts.
// Returns whether the game's own translation for it was found.
bool InstallTranslations(const QLocale& locale = QLocale());

}  // namespace korvane::ui
