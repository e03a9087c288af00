#pragma once

class QFont;
class QString;

namespace kestrix {

// Maps the design faces ("ＭＳ Ｐゴシック" and friends) to the metric-compatible
// IPA fonts, so layout and settings keep the design names. Call once after the
// application object exists.
void InstallJapaneseFontSubstitutions();

// The font of a design face as the screen draws it: the first installed
// family that stands in for the face, alone. A font that names further
// families makes the toolkit ask fontconfig for the fallbacks of each (a
// sorted list of every font) for every size and style it loads, the largest
// single cost of showing the window; glyphs the family lacks still come
// from the system's fallbacks, looked up only when a text needs them. Where
// none is installed, the substitutions and then the face itself are named,
// and the toolkit looks them up as before.
QFont JapaneseFont(const QString& face);

} // namespace kestrix
