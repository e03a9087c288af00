/*
 * Carries file names that may not be valid UTF-8 through QString and back without losing a byte.
 * Reading peels off valid characters one by one and turns each other byte into a lone low
 * surrogate; writing finds those surrogates and converts the ordinary text between them in runs.
 */
#include "core/FileNameBytes.h"

#include <QStringDecoder>

namespace kestrix {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscapedByte(QChar c)
{
  return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

// The length of the valid UTF-8 character at the start of bytes; 0 when
// none starts there.
qsizetype Utf8CharacterLength(QByteArrayView bytes)
{
  // Bytes must not be empty. C0, C1 and F5 upward never begin a character; the isValidUtf8 call
  // below then checks the bytes that follow.
  const auto lead = uchar(bytes[0]);
  const qsizetype length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                 : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                                                : 0;
  if (length == 0 || length > bytes.size())
    return 0;
  return bytes.first(length).isValidUtf8() ? length : 0;
}

} // namespace

QString FileNameFromBytes(QByteArrayView bytes)
{
  if (bytes.isValidUtf8())
    return QString::fromUtf8(bytes);
  QString name;
  name.reserve(bytes.size());
  while (!bytes.isEmpty()) {
    const qsizetype length = Utf8CharacterLength(bytes);
    if (length == 0) {
      name += QChar(char16_t(kEscapeBase + uchar(bytes[0])));
      bytes = bytes.sliced(1);
    } else {
      name += QString::fromUtf8(bytes.first(length));
      bytes = bytes.sliced(length);
    }
  }
  return name;
}

QByteArray FileNameToBytes(const QString& name)
{
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype plainStart = 0;
  for (qsizetype i = 0; i < name.size(); ++i) {
    // A low surrogate after a high one is half of an ordinary character: U+1F480 is D83D DC80, and
    // its DC80 must not become the byte 0x80.
    if (!IsEscapedByte(name[i]) || (i > 0 && name[i - 1].isHighSurrogate()))
      continue;
    // toUtf8 can't encode a lone surrogate, so the text before it is converted separately.
    bytes += QStringView(name).sliced(plainStart, i - plainStart).toUtf8();
    bytes += char(name[i].unicode() - kEscapeBase);
    plainStart = i + 1;
  }
  bytes += QStringView(name).sliced(plainStart).toUtf8();
  return bytes;
}

QString ShownFileName(const QString& name)
{
  QString shown = name;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (IsEscapedByte(shown[i]) && !(i > 0 && shown[i - 1].isHighSurrogate()))
      shown[i] = QChar::ReplacementCharacter;
  return shown;
}

} // namespace kestrix
