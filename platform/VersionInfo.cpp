/*
 * Splits a version text into version and build and composes the display text from both; the
 * overload without arguments passes in KESTRIX_FILE_VERSION.
 */
#include "platform/VersionInfo.h"

#include "platform/BuildVersion.h"

namespace kestrix {

namespace {
// The version resource held at most this many characters of the text.
constexpr int kMaxVersionTextLength = 511;
} // namespace

VersionInfo ReadVersionInfo(const QString& fileVersionText)
{
  const QString text = fileVersionText.left(kMaxVersionTextLength);
  VersionInfo info;
  const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) {
    info.programVersion = text.left(dot);
    info.programBuild = text.mid(dot + 1);
  }
  // No dot, or a dot that leaves one side empty, ends here: "5", ".5" and "5." all give version
  // 1.0, and the display text then omits the build.
  if (info.programVersion.isEmpty() || info.programBuild.isEmpty()) {
    info.programVersion = QStringLiteral("1.0");
    info.programBuild = QStringLiteral("1");
    info.displayText = QStringLiteral("Version 1.0");
    return info;
  }
  info.displayText = QStringLiteral("Version %1 Build(%2)").arg(info.programVersion, info.programBuild);
  return info;
}

VersionInfo ReadVersionInfo()
{
  return ReadVersionInfo(QStringLiteral(KESTRIX_FILE_VERSION));
}

} // namespace kestrix
