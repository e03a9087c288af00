#include "controls/JapaneseFonts.h"

#include "core/FontFaces.h"

#include <QFont>
#include <QStringList>

namespace kestrix {

void InstallJapaneseFontSubstitutions()
{
  for (const FaceSubstitution& entry : FaceSubstitutions())
    QFont::insertSubstitutions(entry.face, entry.families);
}

QFont JapaneseFont(const QString& face)
{
  QFont font(face);
  if (QStringList families = SubstituteFamilies(face); !families.isEmpty()) {
    families.append(face);
    font.setFamilies(families);
  }
  return font;
}

} // namespace kestrix
