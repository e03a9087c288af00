#pragma once

#include <QString>

#include <cstdint>

class QDialog;

namespace kestrix {

// Names and titles a dialog and gives it the common look: "ＭＳ Ｐゴシック" at
// 12 pixels on the given background ($00BBGGRR).
void ApplyDialogLook(QDialog* dialog, const QString& objectName, const QString& title, uint32_t background);

} // namespace kestrix
