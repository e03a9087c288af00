#include "app/MainForm.h"
#include "controls/JapaneseFonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  kestrix::InstallJapaneseFontSubstitutions();
  kestrix::TMainForm form;
  form.show();
  return app.exec();
}
