#include "controls/JapaneseFonts.h"

#include "core/FontFaces.h"

#include <QFont>
#include <QStringList>

namespace kestrix {

void InstallJapaneseFontSubstitutions()
{
  const struct {
    const char* face;
    QStringList substitutes;
  } map[] = {
      {faces::PGothic, {"IPAPGothic", "IPAexGothic", "IPAGothic"}},
      {faces::Gothic, {"IPAGothic", "IPAexGothic"}},
      {faces::PMincho, {"IPAPMincho", "IPAexMincho", "IPAMincho"}},
      {faces::Mincho, {"IPAMincho", "IPAexMincho"}},
  };
  for (const auto& entry : map)
    QFont::insertSubstitutions(QString::fromUtf8(entry.face), entry.substitutes);
}

} // namespace kestrix
