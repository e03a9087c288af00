#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace kestrix {

// The pictures the user can put on the page.
enum class PageImageKind { Stamp, Logo };

// The largest picture of each kind, in pixels. The page shows pictures at
// 80 %, so a picture of this size just fits its box.
QSize PageImageLimit(PageImageKind kind);

// Refusals, as ShowError formats with the file's path for "%s".
inline constexpr auto kNotBitmapMessage = "画像ファイル[%s]はビットマップ形式ではありません。";
inline constexpr auto kStampTooLargeMessage = "横６５ピクセル、縦７５ピクセルを超える画像ファイル[%s]は設定できません。";
inline constexpr auto kLogoTooLargeMessage = "横１１５ピクセル、縦５５ピクセルを超える画像ファイル[%s]は設定できません。";

// Why the file at path cannot be set as a picture of that kind, as one of
// the formats above; nothing when it can. The file must decode as a BMP
// picture whatever its name says, within the kind's limit; a file claiming
// a larger picture is refused from its header, before it is decoded.
std::optional<QString> PageImageRefusal(const QString& path, PageImageKind kind);

} // namespace kestrix
