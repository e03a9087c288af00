/*
 * Looks up the installed families that can stand for a design face in a table built on first use.
 * The face name must match exactly, full-width letters included; another face gets an empty list.
 */
#include "core/FontFaces.h"


namespace kestrix {

const std::vector<FaceSubstitution>& FaceSubstitutions()
{
  static const std::vector<FaceSubstitution> table{
      {QString::fromUtf8(faces::PGothic), {"IPAPGothic", "IPAexGothic", "IPAGothic"}},
      {QString::fromUtf8(faces::Gothic), {"IPAGothic", "IPAexGothic"}},
      {QString::fromUtf8(faces::PMincho), {"IPAPMincho", "IPAexMincho", "IPAMincho"}},
      {QString::fromUtf8(faces::Mincho), {"IPAMincho", "IPAexMincho"}},
  };
  return table;
}

QStringList SubstituteFamilies(const QString& face)
{
  for (const FaceSubstitution& entry : FaceSubstitutions())
    if (entry.face == face)
      return entry.families;
  return {};
}

} // namespace kestrix
