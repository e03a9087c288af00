#include "platform/RegFileCodec.h"

#include "core/Characters.h"
#include "core/ShiftJis.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace kestrix {

namespace {

// The registry editor wraps hex data so that no line passes this width.
constexpr qsizetype kHexLineWidth = 80;

QString Quoted(const QString& text)
{
  QString quoted;
  quoted.reserve(text.size() + 2);
  quoted += u'"';
  for (const QChar c : text) {
    if (c == u'\\' || c == u'"')
      quoted += u'\\';
    quoted += c;
  }
  quoted += u'"';
  return quoted;
}

// Shift_JIS (code page 932) bytes as UTF-16LE bytes, the form the registry
// keeps strings in; nothing when a byte sequence is not valid code page 932.
std::optional<QByteArray> Cp932ToUtf16Le(QByteArrayView bytes, Cp932Decoder& decoder)
{
  const std::optional<QString> text = decoder.Decode(bytes);
  if (!text)
    return std::nullopt;
  QByteArray utf16(text->size() * 2, Qt::Uninitialized);
  qToLittleEndian<char16_t>(text->utf16(), text->size(), utf16.data());
  return utf16;
}

QString TextOfUtf16LeBytes(const QByteArray& bytes)
{
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

bool IsBlank(QChar c)
{
  return c == u' ' || c == u'\t';
}

QStringView Trimmed(QStringView text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;
  return text.sliced(begin, end - begin);
}

// One line of a value: the text is consumed from the front as it is read.
class ValueLineReader {
public:
  ValueLineReader(QStringView text, int line)
    : m_text(text), m_line(line)
  {
  }

  [[noreturn]] void Fail(const QString& reason) const { throw RegFileFormatError(m_line, reason); }
  bool AtEnd() const { return m_text.isEmpty(); }
  QStringView Rest() const { return m_text; }
  bool Take(QStringView prefix, Qt::CaseSensitivity cs = Qt::CaseSensitive)
  {
    if (!m_text.startsWith(prefix, cs))
      return false;
    m_text = m_text.sliced(prefix.size());
    return true;
  }
  void SkipBlanks()
  {
    while (!m_text.isEmpty() && IsBlank(m_text.front()))
      m_text = m_text.sliced(1);
  }
  // A text between double quotes, with \\ and \" as the only escapes.
  QString QuotedText()
  {
    if (!Take(u"\""))
      Fail(QStringLiteral("引用符「\"」がありません。"));
    QString text;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
      const QChar c = m_text[i];
      if (c == u'"') {
        m_text = m_text.sliced(i + 1);
        return text;
      }
      if (c == u'\\') {
        if (i + 1 == m_text.size() || (m_text[i + 1] != u'\\' && m_text[i + 1] != u'"'))
          Fail(QStringLiteral("文字列の中の「\\」の使い方が正しくありません。"));
        ++i;
      }
      text += m_text[i];
    }
    Fail(QStringLiteral("文字列の終わりの引用符「\"」がありません。"));
  }

private:
  QStringView m_text;
  int m_line;
};

QByteArray HexBytes(QStringView list, ValueLineReader& reader)
{
  QByteArray bytes;
  if (Trimmed(list).isEmpty())
    return bytes;
  const auto tokens = list.split(u',');
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const QStringView token = Trimmed(tokens[i]);
    if (token.isEmpty() && i == tokens.size() - 1 && i > 0)
      break; // a comma before the end of the data
    // Always two digits: a single one is what is left of a cut-off file.
    bool ok = false;
    const uint byte = token.toUInt(&ok, 16);
    if (token.size() != 2 || !ok)
      reader.Fail(QStringLiteral("16進数のデータ「%1」が正しくありません。").arg(token));
    bytes.append(char(byte));
  }
  return bytes;
}

// The lines of a file as text, line ends removed. The version-5 format is
// UTF-16LE with a byte-order mark. A file without one is UTF-8 when it reads
// as UTF-8 without a fault (a text editor's save of a version-5 file) and
// otherwise the older ANSI (Shift_JIS) export; a "REGEDIT4" file is always
// Shift_JIS, as such files are written. The whole file decides: one that
// holds lines of UTF-8 text and lines that are not is refused at the first
// of those, and text that does not decode cleanly is refused at its line,
// never imported as replacement characters or mojibake.
QStringList DecodedLines(const QByteArray& content, Cp932Decoder& decoder)
{
  QStringList lines;
  const auto fail = [](qsizetype index, const char* reason) {
    throw RegFileFormatError(int(index) + 1, QString::fromUtf8(reason));
  };
  if (content.startsWith("\xFF\xFE")) {
    if (content.size() % 2 != 0)
      throw RegFileFormatError(int(content.count('\n')) + 1, QStringLiteral("ファイルの終わりが欠けています。"));
    lines = TextOfUtf16LeBytes(content.sliced(2)).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (!QStringView(lines[i]).isValidUtf16())
        fail(i, "UTF-16として読めない文字があります。");
  } else {
    const bool utf8Mark = content.startsWith("\xEF\xBB\xBF");
    const QByteArray bytes = utf8Mark ? content.sliced(3) : content;
    const qsizetype firstEnd = bytes.indexOf('\n');
    const bool ansiExport =
      QString::fromLatin1(bytes.first(firstEnd < 0 ? bytes.size() : firstEnd)).trimmed() == QLatin1String(kRegFileHeader4);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError() && (utf8Mark || !ansiExport)) {
      lines = text.split(u'\n');
    } else {
      // The encoding is the whole file's: a file with one line of Shift_JIS
      // among UTF-8 lines (pasted from elsewhere) is neither, and reading it
      // all as Shift_JIS would import every other line as mojibake.
      const QList<QByteArray> rawLines = bytes.split('\n');
      const auto isAscii = [](const QByteArray& line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; });
      };
      std::optional<qsizetype> firstNotUtf8;
      bool someLineIsUtf8 = false;
      for (qsizetype i = 0; i < rawLines.size(); ++i) {
        if (isAscii(rawLines[i]))
          continue;
        if (QByteArrayView(rawLines[i]).isValidUtf8())
          someLineIsUtf8 = true;
        else if (!firstNotUtf8)
          firstNotUtf8 = i;
      }
      const qsizetype badLine = firstNotUtf8.value_or(rawLines.size() - 1);
      if (utf8Mark)
        fail(badLine, "UTF-8として読めない文字があります。");
      if (someLineIsUtf8 && !ansiExport)
        fail(badLine, "UTF-8として読めない文字があります。ファイルのほかの行はUTF-8なので、この行もUTF-8で保存して下さい。");
      for (qsizetype i = 0; i < rawLines.size(); ++i) {
        auto line = decoder.Decode(rawLines[i]);
        if (!line)
          fail(i, ansiExport ? "Shift_JISとして読めない文字があります。"
                             : "UTF-8としてもShift_JISとしても読めない文字があります。");
        lines.append(std::move(*line));
      }
    }
  }
  for (QString& line : lines)
    if (line.endsWith(u'\r'))
      line.chop(1);
  return lines;
}

} // namespace

RegFileFormatError::RegFileFormatError(int line, const QString& reason)
  : std::runtime_error(reason.toStdString()), m_line(line), m_reason(reason)
{
}

RegFileWriter::RegFileWriter(QIODevice& device)
  : m_device(device), m_encoder(QStringConverter::Utf16LE)
{
  m_ok = m_device.write("\xFF\xFE", 2) == 2;
  WriteLine(QString::fromLatin1(kRegFileHeader));
  WriteLine(QString());
}

void RegFileWriter::WriteLine(const QString& line)
{
  const QByteArray bytes = m_encoder(line + QStringLiteral("\r\n"));
  if (m_device.write(bytes) != bytes.size())
    m_ok = false;
}

void RegFileWriter::WriteKey(const QString& keyPath)
{
  if (HasLineBreak(keyPath))
    throw RegFileFormatError(0, QStringLiteral("キー[%1]の名前に改行が含まれています。").arg(keyPath));
  if (m_inKey)
    WriteLine(QString());
  WriteLine(u'[' + keyPath + u']');
  m_inKey = true;
}

void RegFileWriter::WriteValue(const RegistryValue& value)
{
  WriteLine(ValueText(value));
}

bool RegFileWriter::Finish()
{
  if (m_inKey)
    WriteLine(QString());
  m_inKey = false;
  return m_ok;
}

QString RegFileWriter::ValueText(const RegistryValue& value)
{
  if (HasLineBreak(value.name))
    throw RegFileFormatError(0, QStringLiteral("値の名前[%1]に改行が含まれています。").arg(value.name));
  QString line = (value.name.isEmpty() ? QStringLiteral("@") : Quoted(value.name)) + u'=';
  if (value.type == REG_SZ && value.IsPlainText() && !HasLineBreak(value.Text()))
    return line + Quoted(value.Text());
  if (const auto number = value.Dword())
    return line + QStringLiteral("dword:%1").arg(*number, 8, 16, QLatin1Char('0'));

  line += value.type == REG_BINARY ? QStringLiteral("hex:") : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
  QString text;
  bool lineHasBytes = false;
  for (qsizetype i = 0; i < value.data.size(); ++i) {
    const bool last = i + 1 == value.data.size();
    if (lineHasBytes && line.size() + (last ? 2 : 3) + 1 > kHexLineWidth) {
      text += line + QStringLiteral("\\\r\n");
      line = QStringLiteral("  ");
    }
    line += QStringLiteral("%1").arg(uint(uchar(value.data[i])), 2, 16, QLatin1Char('0'));
    if (!last)
      line += u',';
    lineHasBytes = true;
  }
  return text + line;
}

void ReadRegFile(const QByteArray& content, RegFileVisitor& visitor)
{
  Cp932Decoder decoder;
  const QStringList lines = DecodedLines(content, decoder);
  const QStringView header = Trimmed(lines.value(0));
  const bool ansi = header == QLatin1String(kRegFileHeader4);
  if (header != QLatin1String(kRegFileHeader) && !ansi)
    throw RegFileFormatError(1, QStringLiteral("先頭の行が「%1」または「%2」ではありません。")
                                  .arg(QLatin1String(kRegFileHeader), QLatin1String(kRegFileHeader4)));

  // Every line of a whole file ends with a line end, the last one included;
  // a last line without one was cut off, and its value may have lost digits.
  if (!Trimmed(lines.last()).isEmpty())
    throw RegFileFormatError(int(lines.size()), QStringLiteral("ファイルの終わりが欠けています。"));

  bool haveKey = false;
  bool keyDeleted = false;
  for (qsizetype index = 1; index < lines.size(); ++index) {
    const int lineNumber = int(index) + 1;
    QStringView text = Trimmed(lines[index]);
    if (text.isEmpty() || text.startsWith(u';'))
      continue;

    if (text.startsWith(u'[')) {
      if (!text.endsWith(u']'))
        throw RegFileFormatError(lineNumber, QStringLiteral("キーの行が「]」で終わっていません。"));
      QStringView path = text.sliced(1, text.size() - 2);
      keyDeleted = path.startsWith(u'-');
      if (keyDeleted)
        path = path.sliced(1);
      if (Trimmed(path).isEmpty())
        throw RegFileFormatError(lineNumber, QStringLiteral("キーの名前がありません。"));
      visitor.Key(path.toString(), keyDeleted, lineNumber);
      haveKey = true;
      continue;
    }

    ValueLineReader reader(text, lineNumber);
    if (!text.startsWith(u'"') && !text.startsWith(u'@'))
      reader.Fail(QStringLiteral("キーの行でも値の行でもありません。"));
    if (!haveKey)
      reader.Fail(QStringLiteral("値の前にキーの行がありません。"));
    if (keyDeleted)
      reader.Fail(QStringLiteral("削除するキーの下に値があります。"));

    RegistryValue value;
    if (!reader.Take(u"@"))
      value.name = reader.QuotedText();
    reader.SkipBlanks();
    if (!reader.Take(u"="))
      reader.Fail(QStringLiteral("値の名前の後に「=」がありません。"));
    reader.SkipBlanks();

    if (reader.Take(u"-")) {
      if (!reader.AtEnd())
        reader.Fail(QStringLiteral("値の削除の行が正しくありません。"));
      visitor.DeleteValue(value.name, lineNumber);
      continue;
    }
    if (reader.Rest().startsWith(u'"')) {
      value = RegistryValue::FromString(value.name, reader.QuotedText());
      if (!reader.AtEnd())
        reader.Fail(QStringLiteral("文字列の後に余分な文字があります。"));
    } else if (reader.Take(u"dword:", Qt::CaseInsensitive)) {
      const QStringView digits = reader.Rest();
      bool ok = false;
      const uint number = digits.toUInt(&ok, 16);
      if (digits.isEmpty() || digits.size() > 8 || !ok || digits.startsWith(u'+') || digits.startsWith(u'-'))
        reader.Fail(QStringLiteral("dwordの値「%1」が正しくありません。").arg(digits));
      value = RegistryValue::FromDword(value.name, number);
    } else if (reader.Take(u"hex", Qt::CaseInsensitive)) {
      value.type = REG_BINARY;
      if (reader.Take(u"(")) {
        const QStringView rest = reader.Rest();
        const qsizetype close = rest.indexOf(u')');
        bool ok = false;
        const QStringView digits = rest.first(close < 0 ? 0 : close);
        value.type = digits.toUInt(&ok, 16);
        if (close < 0 || digits.isEmpty() || digits.size() > 8 || !ok)
          reader.Fail(QStringLiteral("値の種類「hex(%1)」が正しくありません。").arg(digits));
        reader.Take(rest.first(close + 1));
      }
      if (!reader.Take(u":"))
        reader.Fail(QStringLiteral("「hex」の後に「:」がありません。"));
      QString list = reader.Rest().toString();
      while (list.endsWith(u'\\')) {
        list.chop(1);
        // A blank line cannot continue the data: the value was cut short.
        if (++index == lines.size() || Trimmed(lines[index]).isEmpty())
          reader.Fail(QStringLiteral("「\\」の後に続きの行がありません。"));
        list += Trimmed(lines[index]);
      }
      value.data = HexBytes(list, reader);
      // The older format carries the string types in the ANSI code page.
      if (ansi && (value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ)) {
        const auto converted = Cp932ToUtf16Le(value.data, decoder);
        if (!converted)
          reader.Fail(QStringLiteral("Shift_JISとして読めない文字があります。"));
        value.data = *converted;
      }
    } else {
      reader.Fail(QStringLiteral("値の形式が正しくありません。"));
    }
    visitor.Value(value, lineNumber);
  }
}

} // namespace kestrix
