// The font configuration read ahead, while the application object connects
// to the display: the toolkit takes the configuration that was read and does
// not read its own, and the page's fonts come out as without a head start.
#include "app/StartupHeadStart.h"
#include "controls/JapaneseFonts.h"
#include "core/FontFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

using namespace kestrix;

TEST(StartupHeadStartTest, TheToolkitUsesTheConfigurationReadAhead)
{
  // In the program's order: begun before the application object exists.
  StartupHeadStart headStart;
  int argc = 1;
  char name[] = "kestrix_startup_head_start_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  headStart.Wait();
  headStart.Wait(); // again: returns at once
  FcConfig* const readAhead = FcConfigGetCurrent();
  ASSERT_NE(readAhead, nullptr);

  InstallJapaneseFonts();
  ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")));
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(13);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
  // The toolkit's own reading found the configuration already there.
  EXPECT_EQ(FcConfigGetCurrent(), readAhead);
}
