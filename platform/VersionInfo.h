#pragma once

#include <QString>

namespace kestrix {

struct VersionInfo {
  QString displayText;     // "Version 1.3.1 Build(34)"
  QString programVersion;  // "1.3.1"
  QString programBuild;    // "34"
};

// Splits a file-version text (major.minor.patch.build) at its last dot. A text
// that does not give both parts falls back to version "1.0", build "1".
VersionInfo ReadVersionInfo(const QString& fileVersionText);

// The version stamped into this build.
VersionInfo ReadVersionInfo();

} // namespace kestrix
