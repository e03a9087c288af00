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

QByteArray EncodeCp932(const QString& text, int* unrepresentable)
{
  if (unrepresentable)
    *unrepresentable = 0;
  const char* source = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
  const iconv_t converter = iconv_open("CP932", source);
  if (converter == kNoConverter)
    return {};
  QByteArray out;
  out.reserve(text.size() * 2);
  // One character at a time (a surrogate pair together), so a character the
  // code page lacks becomes "?" and the rest is written as it is.
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    char buffer[8];
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData() + i));
    size_t inLeft = size_t(length) * sizeof(char16_t);
    char* target = buffer;
    size_t targetLeft = sizeof buffer;
    if (iconv(converter, &in, &inLeft, &target, &targetLeft) == size_t(-1) || inLeft != 0) {
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      out += '?';
      if (unrepresentable)
        ++*unrepresentable;
    } else {
      out.append(buffer, qsizetype(sizeof buffer - targetLeft));
    }
    i += length;
  }
  iconv_close(converter);
  return out;
}

} // namespace kestrix
