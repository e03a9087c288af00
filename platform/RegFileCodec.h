#pragma once

#include "platform/RegistryValue.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <stdexcept>

class QIODevice;

namespace kestrix {

inline constexpr char kRegFileHeader[] = "Windows Registry Editor Version 5.00";
inline constexpr char kRegFileHeader4[] = "REGEDIT4";

// A file that is not a readable registry export: names the line (1-based) and why.
class RegFileFormatError : public std::runtime_error {
public:
  RegFileFormatError(int line, const QString& reason);
  int Line() const { return m_line; }
  const QString& Reason() const { return m_reason; }

private:
  int m_line;
  QString m_reason;
};

// Writes the registry editor's export format: UTF-16LE with a byte-order mark,
// CRLF line ends, the version line and a blank line, then each key as a
// bracketed path followed by its values and a blank line. Text that the
// quoted form cannot carry unchanged (line breaks, missing or extra NULs) and
// every type but REG_SZ and REG_DWORD go out as hex bytes, so every value
// comes back byte for byte.
class RegFileWriter {
public:
  explicit RegFileWriter(QIODevice& device);
  // Raises RegFileFormatError (line 0) for a name a line-based file cannot hold.
  void WriteKey(const QString& keyPath);
  void WriteValue(const RegistryValue& value);
  // Ends the last key; false when the device refused any write.
  bool Finish();

  // The line(s) of one value, without the final line end (lines joined by CRLF).
  static QString ValueText(const RegistryValue& value);

private:
  void WriteLine(const QString& line);

  QIODevice& m_device;
  QStringEncoder m_encoder;
  bool m_inKey = false;
  bool m_ok = true;
};

// Receives the content of a registry export in file order.
class RegFileVisitor {
public:
  virtual ~RegFileVisitor() = default;
  // A "[path]" line, or "[-path]" when deleteKey.
  virtual void Key(const QString& keyPath, bool deleteKey, int line) = 0;
  virtual void Value(const RegistryValue& value, int line) = 0;
  // A "name"=- line.
  virtual void DeleteValue(const QString& name, int line) = 0;
};

// Reads a "Windows Registry Editor Version 5.00" file (UTF-16LE, or UTF-8 or
// Shift_JIS as a text editor may save it) or a "REGEDIT4" file (Shift_JIS)
// and hands its keys and values to the visitor.
// Raises RegFileFormatError at the first line that cannot be read, and before
// anything is visited for a file whose last line has no line end (a file cut
// short); a visitor that needs all or nothing must undo what it was given
// before an error.
void ReadRegFile(const QByteArray& content, RegFileVisitor& visitor);

} // namespace kestrix
