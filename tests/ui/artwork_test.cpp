// The faces the windows set their texts in.
#include <gtest/gtest.h>

#include <QFont>
#include <QRawFont>

#include "ui/artwork.h"

namespace korvane::ui {
namespace {

// Names of towns and commanders carry umlauts and accents; in bold as in plain text each
// must come from a Garamond, its own face or the one the missing letters fall back to,
// never from whatever sans-serif the system offers.
TEST(BodyText, EveryLetterOfTheNamesIsSetInAGaramondBoldOrNot) {
  InstallFontFallbacks();
  const QString letters = QStringLiteral("\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00e9\u00df");
  for (const bool bold : {false, true}) {
    const QFont font = BodyFont(24, bold);
    const QRawFont own = QRawFont::fromFont(font);
    ASSERT_TRUE(own.familyName().contains(QStringLiteral("Garamond"), Qt::CaseInsensitive))
        << own.familyName().toStdString();
    for (const QChar letter : letters) {
      bool found = own.supportsCharacter(letter);
      for (const QString& family : QFont::substitutes(font.family())) {
        QFont fallback(family);
        fallback.setPixelSize(24);
        const QRawFont raw = QRawFont::fromFont(fallback);
        if (raw.familyName().contains(QStringLiteral("Garamond"), Qt::CaseInsensitive))
          found = found || raw.supportsCharacter(letter);
      }
      EXPECT_TRUE(found) << "bold " << bold << ": U+" << std::hex
                         << static_cast<int>(letter.unicode());
    }
  }
}

}  // namespace
}  // namespace korvane::ui
