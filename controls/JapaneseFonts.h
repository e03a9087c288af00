#pragma once

namespace kestrix {

// Maps the design faces ("ＭＳ Ｐゴシック" and friends) to the metric-compatible
// IPA fonts, so layout and settings keep the design names. Call once after the
// application object exists.
void InstallJapaneseFontSubstitutions();

} // namespace kestrix
