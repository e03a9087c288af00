#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kestrix {

// Breaks a text into lines no wider than width, character by character (not
// at words), measuring with textWidth. A piece stays on a line while it is
// strictly narrower than width. A box narrower than one character still
// makes progress: the first character stands alone and empty lines follow
// until the rest ends the text.
QStringList WrapCellText(const QString& text, int width, const std::function<int(const QString&)>& textWidth);

} // namespace kestrix
