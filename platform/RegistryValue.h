#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kestrix {

// Value type codes as the registry numbers them; every code is kept, known or not.
enum RegistryType : uint32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_DWORD_BIG_ENDIAN = 5,
  REG_LINK = 6,
  REG_MULTI_SZ = 7,
  REG_RESOURCE_LIST = 8,
  REG_FULL_RESOURCE_DESCRIPTOR = 9,
  REG_RESOURCE_REQUIREMENTS_LIST = 10,
  REG_QWORD = 11,
};

// One named value: its type code and its data exactly as the registry holds it
// (strings as UTF-16LE with a terminating NUL, numbers as 4 little-endian bytes).
struct RegistryValue {
  QString name;
  uint32_t type = REG_NONE;
  QByteArray data;

  static RegistryValue FromString(const QString& name, const QString& text, uint32_t type = REG_SZ);
  static RegistryValue FromDword(const QString& name, uint32_t number);

  bool IsText() const { return type == REG_SZ || type == REG_EXPAND_SZ; }
  // The text of a string value, up to its first NUL.
  QString Text() const;
  // The number of a REG_DWORD value of exactly four bytes.
  std::optional<uint32_t> Dword() const;
  // What a reader that wants text can take from the value: the text of a
  // string value, the signed decimal text of a number; nothing for other types.
  std::optional<QString> ReadableText() const;
  // True when the data is exactly text plus one terminating NUL, so that the
  // quoted form of a backup file gives back the same bytes.
  bool IsPlainText() const;

  bool operator==(const RegistryValue&) const = default;
};

// UTF-16LE bytes of a text, without a terminating NUL.
QByteArray Utf16LeBytes(const QString& text);
// Text of UTF-16LE bytes up to the first NUL (an odd last byte is ignored).
QString TextOfUtf16Le(const char* data, qsizetype size);

} // namespace kestrix
