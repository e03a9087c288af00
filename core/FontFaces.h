#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kestrix {

// Font faces the page is designed with; they are mapped to installed fonts by
// substitution so that settings and layout keep these names.
namespace faces {
inline constexpr auto PGothic = "ＭＳ Ｐゴシック";
inline constexpr auto Gothic = "ＭＳ ゴシック";
inline constexpr auto PMincho = "ＭＳ Ｐ明朝";
inline constexpr auto Mincho = "ＭＳ 明朝";
} // namespace faces

// A design face and the installed families that stand for it, most alike
// first. The IPA fonts have the same metrics as the design faces, so the page
// keeps its layout on screen, on paper and in PDF.
struct FaceSubstitution {
  QString face;
  QStringList families;
};
const std::vector<FaceSubstitution>& FaceSubstitutions();

// The families that stand for a design face; empty for any other face.
QStringList SubstituteFamilies(const QString& face);

} // namespace kestrix
