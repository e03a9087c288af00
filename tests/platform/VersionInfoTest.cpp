/*
 * Checks how a file version is split into program version, build and display text, first with
 * given texts, then with the version stamped into the build.
 */
#include "platform/VersionInfo.h"

#include "platform/BuildVersion.h"

#include <gtest/gtest.h>

using namespace kestrix;

TEST(VersionInfo, SplitsTheFileVersionAtItsLastDot)
{
  const struct {
    const char* fileVersion;
    const char* version;
    const char* build;
    const char* display;
  } cases[] = {
      {"1.3.1.34", "1.3.1", "34", "Version 1.3.1 Build(34)"},
      {"2.0", "2", "0", "Version 2 Build(0)"},
      // Anything that does not give both parts falls back to 1.0 build 1.
      {"7", "1.0", "1", "Version 1.0"},
      {"", "1.0", "1", "Version 1.0"},
      {"1.", "1.0", "1", "Version 1.0"},
      {".5", "1.0", "1", "Version 1.0"},
  };
  for (const auto& c : cases) {
    const VersionInfo info = ReadVersionInfo(QString::fromLatin1(c.fileVersion));
    EXPECT_EQ(info.programVersion, QLatin1String(c.version)) << c.fileVersion;
    EXPECT_EQ(info.programBuild, QLatin1String(c.build)) << c.fileVersion;
    EXPECT_EQ(info.displayText, QLatin1String(c.display)) << c.fileVersion;
  }
}

TEST(VersionInfo, TheBuildStampsItsOwnVersion)
{
  const VersionInfo info = ReadVersionInfo();
  // Joining the parts restores the stamp only if it has text on both sides of its last dot: a
  // stamp of 7 would fall back and give 1.0.1.
  EXPECT_EQ(info.programVersion + QLatin1Char('.') + info.programBuild, QLatin1String(KESTRIX_FILE_VERSION));
}
