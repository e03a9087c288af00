/*
 * Checks the reader and writer of .reg files against each other and against fixed bytes. Values
 * pass through RegFileWriter into a memory buffer, and ReadRegFile hands what it parses to a
 * RecordingVisitor, whose texts and values are then compared. Hand-made files, in UTF-16 or as raw
 * bytes, cover what the writer does not produce. A refusal is expected as a RegFileFormatError
 * that carries the line, counted from 1, and a reason.
 */
#include "platform/RegFileCodec.h"
#include "platform/RegistryStore.h"

#include <QBuffer>
#include <QStringDecoder>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const QString kRoot = QString::fromLatin1(kRegistryRootPath);

// Everything the reader reports, one text per event, so a whole file compares at once.
class RecordingVisitor : public RegFileVisitor {
public:
  void Key(const QString& keyPath, bool deleteKey, int line) override
  {
    // The two-argument arg fills in both texts in one pass, so a key path holding a percent sign
    // and a digit stays as it is.
    events.append(QStringLiteral("%1 %2[%3]").arg(line).arg(deleteKey ? "-" : "", keyPath));
  }
  // Values are kept whole, so that type and bytes can be compared, but apart from the events: the
  // order between keys and values is not recorded.
  void Value(const RegistryValue& value, int) override { values.push_back(value); }
  void DeleteValue(const QString& name, int line) override
  {
    events.append(QStringLiteral("%1 -\"%2\"").arg(line).arg(name));
  }
  QStringList events;
  std::vector<RegistryValue> values;
};

QByteArray Utf16File(const QString& text)
{
  return QByteArray("\xFF\xFE", 2) + Utf16LeBytes(text);
}

QByteArray Written(const std::vector<RegistryValue>& values)
{
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  RegFileWriter writer(buffer);
  writer.WriteKey(kRoot);
  for (const RegistryValue& value : values)
    writer.WriteValue(value);
  EXPECT_TRUE(writer.Finish());
  return buffer.data();
}

// Takes the bytes as they are and adds no terminator, so a test can build values whose length or
// contents do not suit their type.
RegistryValue Raw(const char* name, uint32_t type, QByteArray data)
{
  return {QString::fromUtf8(name), type, std::move(data)};
}

TEST(RegFileCodecTest, EveryValueSurvivesARoundTrip)
{
  QByteArray binary;
  // The cast keeps the low byte: 37 * 7 = 259 gives 3. As 7 is odd, the 100 bytes all differ.
  for (int i = 0; i < 100; ++i)
    binary.append(char(i * 7));
  // From Unterminated to ShortDword the data does not fit its type: no final NUL, an odd length, a
  // NUL inside, two bytes for a dword. It must still come back byte for byte. Multi gives its
  // length, 3 + 1 + 3 + 1 + 1 = 9 UTF-8 bytes, because its NULs would otherwise end the literal.
  const std::vector<RegistryValue> values = {
    RegistryValue::FromString("TitleLabel", "御請求書"),
    RegistryValue::FromString("Quotes", "\"A\",\"B\"\\C\\\\"),
    RegistryValue::FromString("D01", "\"品名\r\n二行目\",\"1\",\"\",\"\",\"\""),
    RegistryValue::FromString("LF", "\n"),
    RegistryValue::FromString("Empty", ""),
    RegistryValue::FromString("", "the key's default value"),
    RegistryValue::FromString("na\"me\\", "x"),
    RegistryValue::FromDword("Zero", 0),
    RegistryValue::FromDword("Max", 0xffffffffu),
    RegistryValue::FromString("Expand", "%APPDATA%\\x", REG_EXPAND_SZ),
    Raw("Multi", REG_MULTI_SZ, Utf16LeBytes(QString::fromUtf8("一\0二\0\0", 9))),
    Raw("Binary", REG_BINARY, binary),
    Raw("EmptyBinary", REG_BINARY, {}),
    Raw("None", REG_NONE, {}),
    Raw("Qword", REG_QWORD, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8)),
    Raw("Unterminated", REG_SZ, Utf16LeBytes("abc")),
    Raw("OddLength", REG_SZ, QByteArray("a\0b", 3)),
    Raw("InnerNul", REG_SZ, QByteArray("a\0\0\0b\0\0\0", 8)),
    Raw("ShortDword", REG_DWORD, QByteArray("\x01\x02", 2)),
    Raw("Custom", 0x7fff0001u, QByteArray("\xff", 1)),
    Raw(QByteArray(90, 'n').constData(), REG_BINARY, binary.left(40)),
  };
  const QByteArray file = Written(values);
  RecordingVisitor visitor;
  ReadRegFile(file, visitor);
  EXPECT_THAT(visitor.events, ElementsAre(QStringLiteral("3 [%1]").arg(kRoot)));
  ASSERT_EQ(visitor.values.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(visitor.values[i], values[i]) << values[i].name.toStdString();
}

TEST(RegFileCodecTest, WritesTheRegistryEditorLayout)
{
  QByteArray binary(30, '\xab');
  const QByteArray file = Written({
    RegistryValue::FromString("A", "x\"y\\z"),
    RegistryValue::FromDword("N", 10),
    RegistryValue::FromString("", ""),
    RegistryValue::FromString("T", "1\r\n2"),
    Raw("B", REG_BINARY, binary),
  });
  ASSERT_TRUE(file.startsWith("\xFF\xFE"));
  const QString text = QStringDecoder(QStringConverter::Utf16LE)(file.mid(2));
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  // A string with a line break is written as hex(1), its UTF-16 bytes with the final NUL, since a
  // quoted string must end on its own line. For B, eight characters before the data, 23 bytes of
  // three characters each and the backslash make 78; one more byte would make 81 and pass the
  // limit of 80. The two empty texts at the end come from a blank last line and its line break.
  EXPECT_THAT(lines, ElementsAre("Windows Registry Editor Version 5.00", "", QStringLiteral("[%1]").arg(kRoot),
                                 "\"A\"=\"x\\\"y\\\\z\"", "\"N\"=dword:0000000a", "@=\"\"",
                                 "\"T\"=hex(1):31,00,0d,00,0a,00,32,00,00,00",
                                 "\"B\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\",
                                 "  ab,ab,ab,ab,ab,ab,ab", "", ""));
  for (const QString& line : lines)
    EXPECT_LE(line.size(), 80);
}

TEST(RegFileCodecTest, ReadsDeletionsCommentsAndLooseSpacing)
{
  RecordingVisitor visitor;
  ReadRegFile(Utf16File(QStringLiteral("Windows Registry Editor Version 5.00\n"
                                       "; a comment\n"
                                       "[-%1\\history\\old]\n"
                                       "\n"
                                       "  [%1\\history]  \n"
                                       "\"gone\"=-\n"
                                       "\"n\" = dword:0000002A\n"
                                       "\"h\"=hex(2):25,00,\\\n"
                                       "\t 41,00,25,00,00,00\n")
                          .arg(kRoot)),
              visitor);
  // Comment and blank lines are counted too, hence 3, 5 and 6.
  EXPECT_THAT(visitor.events, ElementsAre(QStringLiteral("3 -[%1\\history\\old]").arg(kRoot),
                                          QStringLiteral("5 [%1\\history]").arg(kRoot), "6 -\"gone\""));
  ASSERT_EQ(visitor.values.size(), 2u);
  EXPECT_EQ(visitor.values[0], RegistryValue::FromDword("n", 42));
  // The two lines join to 25 00 41 00 25 00 00 00, which is %A% and its NUL in UTF-16.
  EXPECT_EQ(visitor.values[1], RegistryValue::FromString("h", "%A%", REG_EXPAND_SZ));
}

TEST(RegFileCodecTest, ReadsShiftJisRegedit4Files)
{
  // "請求書" and "あ" in code page 932.
  const QByteArray file = "REGEDIT4\r\n\r\n[" + QByteArray(kRegistryRootPath) +
                          "\\BILL_LABELS]\r\n"
                          "\"BillLabel\"=\"\x90\xbf\x8b\x81\x8f\x91\"\r\n"
                          "\"E\"=hex(2):82,a0,00\r\n"
                          "\"B\"=hex:82,a0\r\n";
  RecordingVisitor visitor;
  ReadRegFile(file, visitor);
  ASSERT_EQ(visitor.values.size(), 3u);
  EXPECT_EQ(visitor.values[0], RegistryValue::FromString("BillLabel", "請求書"));
  // Under the REGEDIT4 header the bytes of hex(2) are code page 932 text, so 82 a0 00 becomes one
  // UTF-16 character and its NUL. Plain hex is binary and keeps its bytes.
  EXPECT_EQ(visitor.values[1], RegistryValue::FromString("E", "あ", REG_EXPAND_SZ));
  EXPECT_EQ(visitor.values[2], Raw("B", REG_BINARY, QByteArray("\x82\xa0", 2)));
}

TEST(RegFileCodecTest, DamagedFilesNameTheLine)
{
  struct Case {
    const char* body; // after the header line
    int line;
    const char* reason;
  };
  const Case cases[] = {
    {"\"a\"=\"b\"\n", 2, "値の前にキーの行がありません"},
    {"[K]\n\"a\"=\"unterminated\n", 3, "引用符"},
    {"[K]\n\"a\"=\"bad \\n escape\"\n", 3, "「\\」の使い方"},
    {"[K]\n\"a\"=\"b\" tail\n", 3, "余分な文字"},
    {"[K]\n\"a\"\"b\"\n", 3, "「=」がありません"},
    {"[K]\n\"a\"=dword:123456789\n", 3, "dword"},
    {"[K]\n\"a\"=dword:xyz\n", 3, "dword"},
    {"[K]\n\"a\"=hex:4g\n", 3, "16進数"},
    {"[K]\n\"a\"=hex:41,,42\n", 3, "16進数"},
    {"[K]\n\"a\"=hex:41,e\n", 3, "16進数のデータ「e」"},
    {"[K]\n\"a\"=hex:041\n", 3, "16進数"},
    {"[K]\n\"a\"=dword:0000", 3, "終わりが欠けて"},
    {"[K]\n\"a\"=\"b\"\r", 3, "終わりが欠けて"},
    {"[K]\n\"a\"=hex(z):41\n", 3, "hex(z)"},
    {"[K]\n\"a\"=hex:41,\\\n", 3, "続きの行"},
    {"[K]\n\"a\"=hex:41,\\\n\n\"b\"=\"\"\n", 3, "続きの行"},
    {"[K]\n\"a\"=str\n", 3, "値の形式"},
    {"[K\n", 2, "「]」で終わっていません"},
    {"[]\n", 2, "キーの名前がありません"},
    {"[-K]\n\"a\"=\"b\"\n", 3, "削除するキー"},
    {"[K]\nplain text\n", 3, "キーの行でも値の行でもありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    RecordingVisitor visitor;
    try {
      ReadRegFile(Utf16File("Windows Registry Editor Version 5.00\n" + QString::fromUtf8(c.body)), visitor);
      ADD_FAILURE() << "accepted";
    } catch (const RegFileFormatError& error) {
      EXPECT_EQ(error.Line(), c.line);
      EXPECT_THAT(error.Reason().toStdString(), HasSubstr(c.reason));
    }
  }
}

TEST(RegFileCodecTest, ReadsEachEncodingAsWhatItIsAndRefusesTextThatDoesNotDecode)
{
  const QString body = QStringLiteral("[%1\\BILL_LABELS]\r\n\"CompanyNameLabel\"=\"株式会社 ｱｲ\"\r\n").arg(kRoot);
  const QByteArray header5 = "Windows Registry Editor Version 5.00\r\n\r\n";
  const QByteArray sjisBody = "[" + QByteArray(kRegistryRootPath) +
                              "\\BILL_LABELS]\r\n\"CompanyNameLabel\"=\"\x8a\x94\x8e\xae\x89\xef\x8e\xd0 \xb1\xb2\"\r\n";
  struct Case {
    const char* what;
    QByteArray file;
  };
  const Case read[] = {
    {"UTF-16", Utf16File(QString::fromLatin1(header5) + body)},
    {"UTF-8 without a mark", header5 + body.toUtf8()},
    {"UTF-8 with a mark", "\xEF\xBB\xBF" + header5 + body.toUtf8()},
    {"Shift_JIS under the version-5 header", header5 + sjisBody},
    // Half-width kana in Shift_JIS can look like UTF-8: the old header decides.
    {"REGEDIT4", "REGEDIT4\r\n\r\n" + sjisBody},
  };
  for (const Case& c : read) {
    SCOPED_TRACE(c.what);
    RecordingVisitor visitor;
    ReadRegFile(c.file, visitor);
    ASSERT_EQ(visitor.values.size(), 1u);
    // The files hold the same text in different bytes, so a wrongly chosen encoding would show up
    // here as other characters.
    EXPECT_EQ(visitor.values[0].Text(), QStringLiteral("株式会社 ｱｲ"));
  }

  struct Refused {
    const char* what;
    QByteArray file;
    int line;
    const char* reason;
  };
  const Refused refused[] = {
    {"lone surrogate", Utf16File(QString::fromLatin1(header5) + "[" + kRoot + "\\a" + QChar(0xDC00) + "]\r\n"), 3, "UTF-16"},
    {"UTF-8 with a mark, then a bad byte", "\xEF\xBB\xBF" + header5 + "[K]\r\n\"a\"=\"\xff\"\r\n", 4, "UTF-8"},
    {"neither UTF-8 nor Shift_JIS", header5 + "[K]\r\n\"a\"=\"\x82\"\r\n", 4, "UTF-8としてもShift_JIS"},
    // Every line would decode as Shift_JIS, the UTF-8 ones as mojibake.
    {"UTF-8 with one line of Shift_JIS", header5 + body.toUtf8() + sjisBody.sliced(sjisBody.indexOf('\n') + 1) +
                                           "\"b\"=\"株式会社\"\r\n", 5, "ほかの行はUTF-8"},
    {"UTF-8 with a mark and the old header", "\xEF\xBB\xBFREGEDIT4\r\n\r\n[K]\r\n\"a\"=\"\x8a\x94\"\r\n", 4, "UTF-8"},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.what);
    RecordingVisitor visitor;
    try {
      ReadRegFile(c.file, visitor);
      ADD_FAILURE() << "accepted";
    } catch (const RegFileFormatError& error) {
      EXPECT_EQ(error.Line(), c.line);
      EXPECT_THAT(error.Reason().toStdString(), HasSubstr(c.reason));
    }
    // Where the bad line is 4 or 5, a good key line stands before it. That no key was reported
    // shows that the text is decoded to its end before the visitor hears of anything.
    EXPECT_TRUE(visitor.events.isEmpty());
  }
}

TEST(RegFileCodecTest, RefusesWhatIsNotARegistryExport)
{
  const QByteArray files[] = {
    QByteArray(),
    QByteArray("Windows Registry Editor Version 5.00\r\n"), // the version-5 header in an ANSI file is read as well
    Utf16File("REGEDIT5\r\n"),
    QByteArray("REGEDIT4\r\n[K]\r\n\"a\"=\"\x82\"\r\n"), // a lead byte without its trail byte
    Utf16File("Windows Registry Editor Version 5.00\r\n") + 'x',
  };
  const int lines[] = {1, 0, 1, 3, 2};
  for (size_t i = 0; i < std::size(files); ++i) {
    RecordingVisitor visitor;
    if (lines[i] == 0) {
      EXPECT_NO_THROW(ReadRegFile(files[i], visitor));
      continue;
    }
    try {
      ReadRegFile(files[i], visitor);
      ADD_FAILURE() << "accepted file " << i;
    } catch (const RegFileFormatError& error) {
      EXPECT_EQ(error.Line(), lines[i]) << "file " << i;
    }
  }
}

// Everything the reader gave, in order, as comparable texts.
QStringList Visited(const RecordingVisitor& visitor)
{
  // Events come first and values after them, so events.size() is the index of the first value.
  QStringList all = visitor.events;
  for (const RegistryValue& value : visitor.values)
    all.append(QStringLiteral("%1 %2 %3").arg(value.name).arg(value.type).arg(QString::fromLatin1(value.data.toHex())));
  return all;
}

TEST(RegFileCodecTest, AFileCutShortAnywhereNeverChangesAValue)
{
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  RegFileWriter writer(buffer);
  writer.WriteKey(kRoot);
  writer.WriteValue(RegistryValue::FromDword("WINDOW_TOP", 0xeeeeeeee));
  writer.WriteValue(RegistryValue::FromString("NoteLabel", "備考 \"A\""));
  writer.WriteKey(kRoot + "\\history\\20240503,\"甲\",\"件名\"");
  writer.WriteValue(Raw("Bytes", REG_BINARY, QByteArray(60, '\xee')));
  writer.WriteValue(RegistryValue::FromString("D01", "\"ねじ\",\"100\"\r\n二行目"));
  writer.WriteValue(RegistryValue::FromDword("TaxRate", 10));
  ASSERT_TRUE(writer.Finish());
  const QByteArray whole = buffer.data();
  RecordingVisitor all;
  ReadRegFile(whole, all);
  const QStringList original = Visited(all);

  int accepted = 0;
  // The cut moves by single bytes, so each odd one also splits a UTF-16 unit.
  for (qsizetype cut = 0; cut < whole.size(); ++cut) {
    RecordingVisitor visitor;
    try {
      ReadRegFile(whole.first(cut), visitor);
    } catch (const RegFileFormatError&) {
      continue;
    }
    ++accepted;
    // An accepted part holds fewer keys or values, never a changed one.
    const QStringList got = Visited(visitor);
    // Keys and values are compared apart, because the full list has both its keys before its
    // values. After a cut just behind the WINDOW_TOP line, got holds one key and one value: its
    // entry 1 is compared with entry 2 of the original.
    const qsizetype keys = visitor.events.size();
    EXPECT_EQ(got.mid(0, keys), original.mid(0, keys)) << "cut at " << cut;
    EXPECT_EQ(got.mid(keys), original.mid(all.events.size(), got.size() - keys)) << "cut at " << cut;
  }
  // Without this check, a reader that refused each cut would pass with nothing compared.
  EXPECT_GT(accepted, 0); // cuts at line ends still read
}

TEST(RegFileCodecTest, WriterRefusesNamesWithLineBreaks)
{
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  RegFileWriter writer(buffer);
  // A name has no hex form as the data of a value has, so a line break in it would end the line
  // early. A \r alone is refused as well.
  EXPECT_THROW(writer.WriteKey(kRoot + "\\a\nb"), RegFileFormatError);
  EXPECT_THROW(writer.WriteValue(RegistryValue::FromString("a\rb", "")), RegFileFormatError);
}

} // namespace
} // namespace kestrix
