// Kestrix as the start-up benchmark launches it: what the program's main does
// for the window, in a program that links what the program links and nothing
// of the benchmark, so the process measured loads what a user's does. It says
// "painted" at the window's first paint (FirstPaintReport) and leaves; with
// --first-paint-and-list it stays until the history list shows its entries,
// says "listed" and leaves.
#include "FirstPaintReport.h"
#include "app/HistListView.h"
#include "app/KestrixApplication.h"
#include "app/MainForm.h"
#include "app/StartupHeadStart.h"
#include "controls/JapaneseFonts.h"
#include "storage/StoreLocation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
  using namespace kestrix;
  const bool untilListed = argc == 2 && std::strcmp(argv[1], "--first-paint-and-list") == 0;
  RememberStartFolder();
  StartupHeadStart headStart;
  KestrixApplication app(argc, argv);
  headStart.Wait();
  InstallJapaneseFonts();
  TMainForm form;
  form.show();
  using Then = bench::FirstPaintReport::Then;
  bench::FirstPaintReport report(&form, untilListed ? Then::Stay : Then::Leave);
  if (untilListed) {
    const HistListModel* model = form.HistListView()->Model();
    QObject::connect(model, &QAbstractItemModel::modelReset, [model] {
      if (model->EntryCount() == 0)
        return;
      std::printf("listed\n");
      std::fflush(stdout);
      std::_Exit(0);
    });
  }
  return app.exec();
}
