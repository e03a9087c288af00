#include "core/ShiftJis.h"

#include <QSysInfo>

#include <iconv.h>

namespace kestrix {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t Converter(void* handle)
{
  return static_cast<iconv_t>(handle);
}

} // namespace

Cp932Decoder::Cp932Decoder()
{
  // QString holds UTF-16 in the machine's byte order.
  const char* target = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
  m_converter = iconv_open(target, "CP932");
}

Cp932Decoder::~Cp932Decoder()
{
  if (Converter(m_converter) != kNoConverter)
    iconv_close(Converter(m_converter));
}

qsizetype Cp932Decoder::Convert(QByteArrayView bytes, QString& out)
{
  // Every code page 932 character is one or two bytes and becomes one
  // UTF-16 unit, so the text is never longer than the bytes.
  const qsizetype start = out.size();
  out.resize(start + bytes.size());
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = size_t(bytes.size());
  char* target = reinterpret_cast<char*>(out.data() + start);
  size_t targetLeft = size_t(bytes.size()) * sizeof(char16_t);
  iconv(Converter(m_converter), &in, &inLeft, &target, &targetLeft);
  out.resize(start + bytes.size() - qsizetype(targetLeft / sizeof(char16_t)));
  // A failed call leaves a shift state behind only in stateful encodings;
  // resetting keeps the next call clean all the same.
  iconv(Converter(m_converter), nullptr, nullptr, nullptr, nullptr);
  return bytes.size() - qsizetype(inLeft);
}

std::optional<QString> Cp932Decoder::Decode(QByteArrayView bytes)
{
  if (Converter(m_converter) == kNoConverter)
    return std::nullopt;
  QString text;
  if (Convert(bytes, text) != bytes.size())
    return std::nullopt;
  return text;
}

QString Cp932Decoder::DecodeReplacing(QByteArrayView bytes)
{
  QString text;
  DecodeReplacing(bytes, text);
  return text;
}

void Cp932Decoder::DecodeReplacing(QByteArrayView bytes, QString& text)
{
  text.resize(0);
  if (Converter(m_converter) == kNoConverter) {
    text.fill(QChar::ReplacementCharacter, bytes.size());
    return;
  }
  while (!bytes.isEmpty()) {
    const qsizetype used = Convert(bytes, text);
    bytes = bytes.sliced(used);
    if (bytes.isEmpty())
      break;
    text += QChar::ReplacementCharacter;
    bytes = bytes.sliced(1);
  }
}

} // namespace kestrix
