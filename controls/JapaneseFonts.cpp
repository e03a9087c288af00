#include "controls/JapaneseFonts.h"

#include "core/FontFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace kestrix {

namespace {

// The first installed stand-in of each design face, looked up once: asking
// the font database family by family costs a fontconfig match each time.
const QHash<QString, QString>& InstalledStandIns()
{
  static const QHash<QString, QString> standIns = [] {
    QSet<QString> installed;
    for (const QString& family : QFontDatabase::families())
      installed.insert(family.toCaseFolded());
    QHash<QString, QString> chosen;
    for (const FaceSubstitution& entry : FaceSubstitutions()) {
      for (const QString& family : entry.families) {
        if (installed.contains(family.toCaseFolded())) {
          chosen.insert(entry.face, family);
          break;
        }
      }
    }
    return chosen;
  }();
  return standIns;
}

} // namespace

void InstallJapaneseFonts()
{
  for (const FaceSubstitution& entry : FaceSubstitutions())
    QFont::insertSubstitutions(entry.face, entry.families);
  // Only the face changes: size, weight and the rest stay the desktop's. The
  // widgets' fonts by class (a desktop may set those for menus and the like)
  // are left as they are, which QApplication::setFont would clear.
  QFont font = QGuiApplication::font();
  font.setFamilies(JapaneseFont(QString::fromUtf8(faces::PGothic)).families());
  QGuiApplication::setFont(font);
}

QFont JapaneseFont(const QString& face)
{
  QFont font(face);
  if (const QString standIn = InstalledStandIns().value(face); !standIn.isEmpty()) {
    font.setFamilies({standIn});
    return font;
  }
  if (QStringList families = SubstituteFamilies(face); !families.isEmpty()) {
    families.append(face);
    font.setFamilies(families);
  }
  return font;
}

} // namespace kestrix
