#include "print/ReportFonts.h"

#include "core/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMutex>

#include <memory>
#include <vector>

namespace kestrix {

namespace {

struct FontFile {
  QString path;
  int index = 0;  // the face within a collection
};

// The TrueType faces of an installed family, found by listing rather than by
// matching, which scores every installed font and costs far more.
std::vector<FontFile> FilesOfFamily(const QString& family)
{
  std::vector<FontFile> files;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
  if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* file = nullptr;
      FcChar8* format = nullptr;
      int index = 0;
      FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
      if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
          qstrcmp(reinterpret_cast<const char*>(format), "TrueType") == 0)
        files.push_back({QString::fromUtf8(reinterpret_cast<const char*>(file)), index});
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return files;
}

// Whatever font the system would show for a family it does not have.
std::unique_ptr<TrueTypeFont> SubstituteFor(const QString& family)
{
  std::unique_ptr<TrueTypeFont> font;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* found = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    int index = 0;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch)
      font = TrueTypeFont::Load(QString::fromUtf8(reinterpret_cast<const char*>(file)),
                                QString::fromUtf8(reinterpret_cast<const char*>(foundFamily)), index);
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return font;
}

std::unique_ptr<TrueTypeFont> LoadFace(const QString& face)
{
  QStringList families = SubstituteFamilies(face);
  if (families.isEmpty())
    families << face;
  // The families in order of likeness; failing all, whatever the system
  // offers for the first, as the screen would.
  for (const QString& family : families)
    for (const FontFile& file : FilesOfFamily(family))
      if (auto font = TrueTypeFont::Load(file.path, family, file.index))
        return font;
  return SubstituteFor(families.first());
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
  // Faces standing for the same font share one copy of it.
  if (font) {
    const QString file = font->Path() + QLatin1Char('#') + QString::number(font->FaceIndex());
    if (auto same = byFile.constFind(file); same != byFile.constEnd())
      font = *same;
    else
      byFile.insert(file, font);
  }
  byFace.insert(face, font);
  return font.get();
}

} // namespace kestrix
