/*
 * Converts text and numbers to the little-endian bytes a value carries, and back, with the same
 * result on a machine of either byte order. The From functions build a value whole, while Text,
 * Dword and ReadableText decode its data on each call. Text passes through Utf16LeBytes on the way
 * in and TextOfUtf16Le on the way out.
 */
#include "platform/RegistryValue.h"

#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace kestrix {

QByteArray Utf16LeBytes(const QString& text)
{
  QByteArray bytes(text.size() * 2, Qt::Uninitialized);
  auto* out = reinterpret_cast<uchar*>(bytes.data());
  for (qsizetype i = 0; i < text.size(); ++i)
    qToLittleEndian<quint16>(text.at(i).unicode(), out + i * 2);
  return bytes;
}

QString TextOfUtf16Le(const char* data, qsizetype size)
{
  QString text(size / 2, Qt::Uninitialized);
  if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    std::memcpy(text.data(), data, size_t(text.size()) * 2);
  } else {
    const auto* in = reinterpret_cast<const uchar*>(data);
    for (qsizetype i = 0; i < text.size(); ++i)
      text[i] = QChar(qFromLittleEndian<quint16>(in + i * 2));
  }
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0)
    text.truncate(nul);
  return text;
}

RegistryValue RegistryValue::FromString(const QString& name, const QString& text, uint32_t type)
{
  QByteArray data = Utf16LeBytes(text);
  // Two zero bytes make one UTF-16 NUL: "AB" is stored as 41 00 42 00 00 00.
  data.append(2, '\0');
  return {name, type, data};
}

RegistryValue RegistryValue::FromDword(const QString& name, uint32_t number)
{
  QByteArray data(4, Qt::Uninitialized);
  qToLittleEndian<quint32>(number, data.data());
  return {name, REG_DWORD, data};
}

QString RegistryValue::Text() const
{
  return TextOfUtf16Le(data.constData(), data.size());
}

std::optional<uint32_t> RegistryValue::Dword() const
{
  if (type != REG_DWORD || data.size() != 4)
    return std::nullopt;
  return qFromLittleEndian<quint32>(data.constData());
}

std::optional<QString> RegistryValue::ReadableText() const
{
  if (IsText())
    return Text();
  // The bits are read as signed, so FF FF FF FF gives "-1" and not "4294967295".
  if (const auto number = Dword())
    return QString::number(int32_t(*number));
  return std::nullopt;
}

bool RegistryValue::IsPlainText() const
{
  if (data.size() < 2 || data.size() % 2 != 0)
    return false;
  const QString text = Text();
  // Text() stops at the first NUL, so a missing terminator or an earlier NUL makes the sizes
  // differ: "AB" needs exactly (2 + 1) * 2 = 6 bytes.
  return (text.size() + 1) * 2 == data.size() && QStringView(text).isValidUtf16();
}

} // namespace kestrix
