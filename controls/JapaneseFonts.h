#pragma once

class QFont;
class QString;

namespace kestrix {

// Maps the design faces ("ＭＳ Ｐゴシック" and friends) to the metric-compatible
// IPA fonts, so layout and settings keep the design names, and makes the
// program's Japanese face (that of "ＭＳ Ｐゴシック", as JapaneseFont gives it)
// the application's font at the desktop's size. The toolkit's own windows
// (messages, the file chooser, menus, tool tips) then show their Japanese
// texts in the face of the program's dialogs rather than a Latin face with
// fallbacks; and every edit, which measures itself once in the application's
// font before it takes its own, finds that font loaded already instead of
// loading the desktop's face and the sorted fallbacks of its family, which
// took about 4.6 million instructions, some 3.5 % of the start's main thread
// before the first paint. Call once after the application object exists,
// before any window is made.
void InstallJapaneseFonts();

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
