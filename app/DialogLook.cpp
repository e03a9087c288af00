/*
 * Applies the appearance the dialogs share.
 */
#include "app/DialogLook.h"
#include "controls/JapaneseFonts.h"

#include "controls/BgrColor.h"
#include "core/FontFaces.h"

#include <QDialog>

namespace kestrix {

void ApplyDialogLook(QDialog* dialog, const QString& objectName, const QString& title, uint32_t background)
{
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(12);
  dialog->setFont(font);
  // A changed copy is set back, so the palette's other colours stay as they were.
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, BgrColor(background));
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
}

} // namespace kestrix
