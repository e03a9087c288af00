/*
 * Finds a font file to stand for a face name and keeps the loaded font until the process ends.
 * ReportFontFor answers from its cache or calls LoadFace, which tries the substitute families in
 * turn through MatchFamily. The caches own the fonts and drop none of them, so a returned pointer
 * stays valid and must not be deleted; it is null when no font could be loaded. One mutex covers
 * both lookup and loading.
 */
#include "platform/ReportFonts.h"

#include "core/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMutex>

#include <memory>

namespace kestrix {

namespace {

struct Match {
  QString file;
  QString family;
  bool exact = false;
};

// Asks the font configuration for a family; exact when the font it picks
// carries that family name.
Match MatchFamily(const QString& family)
{
  Match match;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  // Both substitutions must be applied before FcFontMatch. It then returns the nearest font, which
  // may be of quite another family, so the names are compared below.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  if (found) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
      match.file = QString::fromUtf8(reinterpret_cast<const char*>(file));
    FcChar8* value = nullptr;
    // A font may list its family under several names, for instance in different languages. Each is
    // compared, and the first is kept when none equals the request.
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
      const QString candidate = QString::fromUtf8(reinterpret_cast<const char*>(value));
      if (i == 0)
        match.family = candidate;
      if (candidate.compare(family, Qt::CaseInsensitive) == 0) {
        match.family = candidate;
        match.exact = true;
      }
    }
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return match;
}

std::unique_ptr<TrueTypeFont> LoadFace(const QString& face)
{
  QStringList families = SubstituteFamilies(face);
  if (families.isEmpty())
    families << face;
  // The families in order of likeness; failing all, whatever the system
  // offers for the first, as the screen would.
  for (const QString& family : families) {
    const Match match = MatchFamily(family);
    // An exact match whose file does not load is passed over, and the next family gets its turn.
    if (match.exact)
      if (auto font = TrueTypeFont::Load(match.file, match.family))
        return font;
  }
  const Match fallback = MatchFamily(families.first());
  return TrueTypeFont::Load(fallback.file, fallback.family);
}

} // namespace

const TrueTypeFont* ReportFontFor(const QString& face)
{
  static QMutex mutex;
  static QHash<QString, std::shared_ptr<TrueTypeFont>> byFace;
  static QHash<QString, std::shared_ptr<TrueTypeFont>> byFile;
  QMutexLocker lock(&mutex);
  if (auto found = byFace.constFind(face); found != byFace.constEnd())
    return found->get();
  std::shared_ptr<TrueTypeFont> font = LoadFace(face);
  // Faces standing for the same file share one copy of it.
  if (font) {
    if (auto same = byFile.constFind(font->Path()); same != byFile.constEnd())
      font = *same;
    else
      byFile.insert(font->Path(), font);
  }
  // A null result is stored too, so a face without a usable font is not searched for again.
  byFace.insert(face, font);
  return font.get();
}

} // namespace kestrix
