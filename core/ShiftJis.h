#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kestrix {

// Turns Shift_JIS (code page 932) bytes into text. One decoder keeps its
// converter open, so a file read line by line pays for opening it once.
// Not for use from two threads at once.
class Cp932Decoder {
public:
  Cp932Decoder();
  ~Cp932Decoder();
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  // The text of bytes; nothing when a byte sequence is not valid code page
  // 932 (or the converter is missing).
  std::optional<QString> Decode(QByteArrayView bytes);

  // The text of bytes, every byte that starts no valid character read as
  // U+FFFD, so damaged or cut-off text still shows what can be read.
  QString DecodeReplacing(QByteArrayView bytes);
  // The same into text, whose memory is reused from one call to the next.
  void DecodeReplacing(QByteArrayView bytes, QString& text);

private:
  // Converts as much as it can into out; returns the number of input bytes
  // consumed before an invalid or incomplete sequence.
  qsizetype Convert(QByteArrayView bytes, QString& out);

  void* m_converter;
};

// Text as Shift_JIS (code page 932) bytes. A character the code page cannot
// hold is written as "?" and counted in unrepresentable.
QByteArray EncodeCp932(const QString& text, int* unrepresentable = nullptr);

} // namespace kestrix
