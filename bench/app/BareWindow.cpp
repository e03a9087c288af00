// The bare Qt window the start-up benchmark compares with: a program that
// links Qt Widgets alone and shows a label of the main window's size, which
// draws its text as any window does.
#include "FirstPaintReport.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Kestrix"));
  window.resize(1207, 955);
  window.show();
  kestrix::bench::FirstPaintReport report(&window);
  return app.exec();
}
