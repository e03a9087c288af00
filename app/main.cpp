#include "app/KestrixApplication.h"
#include "app/MainForm.h"
#include "controls/JapaneseFonts.h"

int main(int argc, char** argv)
{
  kestrix::KestrixApplication app(argc, argv);
  kestrix::InstallJapaneseFontSubstitutions();
  kestrix::TMainForm form;
  form.show();
  return app.exec();
}
