#pragma once

class QFont;
class QString;

namespace kestrix {

// Maps the design faces ("ＭＳ Ｐゴシック" and friends) to the metric-compatible
// IPA fonts, so layout and settings keep the design names. Call once after the
// application object exists.
void InstallJapaneseFontSubstitutions();

// The font of a design face as the screen draws it: the installed families
// that stand in for the face first, then the face itself. The toolkit finds
// the first installed one at once; a face it cannot find would send it
// searching the system's fallbacks for it (a sorted list of every font)
// before it turns to the substitutions, once for every face and style, at
// start-up. Where none of them is installed, the face and its
// substitutions are looked up as before.
QFont JapaneseFont(const QString& face);

} // namespace kestrix
