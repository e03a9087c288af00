#include "core/FileNameBytes.h"

#include <gtest/gtest.h>

using namespace kestrix;

// Every file name comes back byte for byte, whatever its bytes; a valid
// UTF-8 name is its plain text, and a message shows each stray byte as "�".
TEST(FileNameBytes, EveryNameComesBackByteForByte)
{
  const QByteArray names[] = {
    "out.qxf",
    "請求書_한글_😀.pdf",
    "out\xfe.qxf",
    "bad\xff",
    "\x80\xbf lone continuation bytes",
    "\xe6\xa0 cut before its end",
    "\xed\xa0\x80 an encoded surrogate",
    "\xc0\xaf an overlong slash",
    "\xf4\x90\x80\x80 beyond U+10FFFF",
    "mixed 株式\x8a\x94会社",
  };
  for (const QByteArray& bytes : names) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    const QString name = FileNameFromBytes(bytes);
    EXPECT_EQ(FileNameToBytes(name), bytes);
    if (QByteArrayView(bytes).isValidUtf8()) {
      EXPECT_EQ(name, QString::fromUtf8(bytes));
    }
    EXPECT_FALSE(ShownFileName(name).toUtf8().isEmpty());
    EXPECT_EQ(ShownFileName(name).size(), name.size());
  }
  EXPECT_EQ(ShownFileName(FileNameFromBytes("out\xfe.qxf")), QStringLiteral("out\uFFFD.qxf"));
  // Text that was typed keeps its characters outside the basic plane.
  EXPECT_EQ(FileNameToBytes(QStringLiteral("😀")), QByteArray("\xf0\x9f\x98\x80"));
}
