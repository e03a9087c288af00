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

} // namespace kestrix
