#pragma once

namespace kestrix {

// Font faces the page is designed with; they are mapped to installed fonts by
// substitution so that settings and layout keep these names.
namespace faces {
inline constexpr auto PGothic = "ＭＳ Ｐゴシック";
inline constexpr auto Gothic = "ＭＳ ゴシック";
inline constexpr auto PMincho = "ＭＳ Ｐ明朝";
inline constexpr auto Mincho = "ＭＳ 明朝";
} // namespace faces

} // namespace kestrix
