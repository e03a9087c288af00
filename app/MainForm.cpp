#include "app/MainForm.h"

namespace kestrix {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
  setWindowTitle(QStringLiteral("Kestrix フリー版"));
}

} // namespace kestrix
