#include "core/ShiftJis.h"
#include "core/ZipTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iconv.h>

#include <utility>

using namespace kestrix;

namespace {

// Text as the postal-code file holds it: Shift_JIS bytes.
QByteArray Sjis(const QString& text)
{
  const QByteArray utf8 = text.toUtf8();
  iconv_t converter = iconv_open("CP932", "UTF-8");
  QByteArray out(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.constData());
  size_t inLeft = size_t(utf8.size());
  char* target = out.data();
  size_t targetLeft = size_t(out.size());
  const size_t result = iconv(converter, &in, &inLeft, &target, &targetLeft);
  iconv_close(converter);
  EXPECT_NE(result, size_t(-1)) << text.toStdString();
  out.truncate(out.size() - qsizetype(targetLeft));
  return out;
}

std::vector<ZipRecord> Read(const QByteArray& bytes)
{
  ZipTable table;
  table.AppendZipLines(bytes);
  return table.Records();
}

ZipRecord Record(const char* code, const char* prefecture, const char* city, const char* town)
{
  return {QString::fromUtf8(code), QString::fromUtf8(prefecture), QString::fromUtf8(city), QString::fromUtf8(town)};
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

} // namespace

namespace kestrix {
void PrintTo(const ZipRecord& record, std::ostream* out)
{
  *out << '{' << QStringList{record.Code, record.Prefecture, record.City, record.Town}.join(u'|').toStdString() << '}';
}
} // namespace kestrix

TEST(ZipTableReading, LinesOfExactlyFourFieldsBecomeRecords)
{
  const QByteArray file = Sjis(
      u"1000001,\"東京都\",\"千代田区\",\"千代田\"\r\n"
      // A header line of four fields is an ordinary record.
      "code,prefecture,city,town\n"
      "\n"
      "\"1000002\",\"東京都\",\"千代田区\",\"皇居外苑\",\"余分\"\r\n"
      "\"1000003\",\"東京都\",\"千代田区\"\r\n"
      // Commas inside quotes, doubled quotes, blanks kept, an empty town.
      "\"0600000\",\"北海道\",\"札幌市中央区\",\"大通西（１～１９丁目）,その他\"\n"
      "\"0010000\",\" 北海道 \",\"札幌市\"\"北区\"\"\",\"\"\r\n"
      // The last line needs no line end; a CR elsewhere is part of the text.
      "\"9999999\",\"沖縄県\",\"那\r覇市\",\"\""_qs);
  EXPECT_EQ(Read(file), (std::vector<ZipRecord>{
                            Record("1000001", "東京都", "千代田区", "千代田"),
                            Record("code", "prefecture", "city", "town"),
                            Record("0600000", "北海道", "札幌市中央区", "大通西（１～１９丁目）,その他"),
                            Record("0010000", " 北海道 ", "札幌市\"北区\"", ""),
                            Record("9999999", "沖縄県", "那\r覇市", ""),
                        }));
}

TEST(ZipTableReading, LongLinesAreReadInPiecesOf511Bytes)
{
  const QByteArray head = "\"1000001\",\"A\",\"B\",\"";
  // 511 bytes make one line, whole.
  const QByteArray exact = head + QByteArray(511 - head.size() - 1, 'x') + "\"";
  ASSERT_EQ(exact.size(), 511);
  EXPECT_EQ(Read(exact + "\r\n" + exact),
            (std::vector<ZipRecord>(2, {"1000001", "A", "B", QString(exact.size() - head.size() - 1, u'x')})));

  // 600 bytes: the first 511 are a line of their own, cut inside the town,
  // and the other 89 another line.
  const QByteArray town(511 - head.size(), 'x');
  const QByteArray rest = ",\"2\",\"3\",\"4\"";
  const QByteArray tail = QByteArray(89 - rest.size(), 'z') + rest;
  ASSERT_EQ((head + town + tail).size(), 600);
  EXPECT_EQ(Read(head + town + tail + "\r\n"),
            (std::vector<ZipRecord>{{"1000001", "A", "B", QString::fromLatin1(town)},
                                    {QString(89 - rest.size(), u'z'), "2", "3", "4"}}));
}

TEST(ZipTableReading, BytesThatAreNoShiftJisReadAsReplacementCharacters)
{
  // A lone lead byte, and a two-byte character cut by the 511-byte piece.
  const QByteArray broken = "\"1\",\"\x93\",\"" + Sjis(u"区"_qs) + "\",\"\x82\"";
  const std::vector<ZipRecord> records = Read(broken);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (ZipRecord{"1", QString(QChar::ReplacementCharacter), u"区"_qs,
                                   QString(QChar::ReplacementCharacter)}));

  const QByteArray head = "\"2\",\"P\",\"C\",\"";
  QByteArray line = head + QByteArray(510 - head.size(), 'x') + Sjis(u"町"_qs) + "\"";
  EXPECT_EQ(Read(line).front().Town, QString(510 - head.size(), u'x') + QChar::ReplacementCharacter);
}

// Japan Post publishes the table in both encodings; each reads as its text.
TEST(ZipTableReading, UTF8AndShiftJisTablesReadAlike)
{
  const QString line = u"\"1000001\",\"東京都\",\"千代田区\",\"千代田\"\r\n\"0600000\",\"北海道\",\"札幌市中央区\",\"ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ\"\n"_qs;
  const std::vector<ZipRecord> expected = {Record("1000001", "東京都", "千代田区", "千代田"),
                                           Record("0600000", "北海道", "札幌市中央区", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ")};
  EXPECT_EQ(Read(Sjis(line)), expected);
  EXPECT_EQ(Read(line.toUtf8()), expected);
  EXPECT_EQ(Read("\xEF\xBB\xBF" + line.toUtf8()), expected);
}

TEST(Cp932Decoder, StrictAndReplacing)
{
  Cp932Decoder decoder;
  EXPECT_EQ(decoder.Decode(Sjis(u"〒１００－０００１ ｶﾅ ①髙"_qs)), u"〒１００－０００１ ｶﾅ ①髙"_qs);
  EXPECT_EQ(decoder.Decode(QByteArray("ab\x82")), std::nullopt);
  EXPECT_EQ(decoder.DecodeReplacing(QByteArray("ab\x82")), u"ab\uFFFD"_qs);
  // A lead byte followed by no trail byte is one unreadable character; the text after it reads on.
  EXPECT_EQ(decoder.DecodeReplacing(QByteArray("\x82 \x82\xA0z")), u"\uFFFD \u3042z"_qs);
}

TEST(ZipTableLookup, FindsTheExactCodeAfterSortingOnce)
{
  ZipTable table;
  EXPECT_EQ(table.LookupZip(QStringLiteral("1000001")), std::nullopt);
  table.AppendZipLines(Sjis(
      u"\"9071801\",\"沖縄県\",\"八重山郡与那国町\",\"与那国\"\n"
      "\"1000001\",\"東京都\",\"千代田区\",\"千代田\"\n"
      "\"0600000\",\"北海道\",\"札幌市中央区\",\"\"\n"
      // One code on several lines: the first of them in the file is found.
      "\"4980000\",\"愛知県\",\"弥富市\",\"\"\n"
      "\"4980000\",\"三重県\",\"桑名郡木曽岬町\",\"\"\n"
      "\"4980000\",\"愛知県\",\"弥富市\",\"二番目\"\n"_qs));
  EXPECT_FALSE(table.Sorted());
  EXPECT_EQ(table.LookupZip(QStringLiteral("1000001")), Record("1000001", "東京都", "千代田区", "千代田"));
  EXPECT_TRUE(table.Sorted());
  EXPECT_EQ(table.LookupZip(QStringLiteral("0600000")), Record("0600000", "北海道", "札幌市中央区", ""));
  EXPECT_EQ(table.LookupZip(QStringLiteral("9071801"))->Town, u"与那国"_qs);
  EXPECT_EQ(table.LookupZip(QStringLiteral("4980000"))->Prefecture, u"愛知県"_qs);
  EXPECT_EQ(table.LookupZip(QStringLiteral("4980000"))->Town, QString());
  for (const char* unknown : {"100000", "10000011", "1000000", "", "0000000", "9999999", "100-0001"})
    EXPECT_EQ(table.LookupZip(QString::fromLatin1(unknown)), std::nullopt) << unknown;

  // An append after a lookup sorts again at the next one.
  table.Append(Record("0010000", "北海道", "札幌市北区", ""));
  EXPECT_FALSE(table.Sorted());
  EXPECT_EQ(table.LookupZip(QStringLiteral("0010000"))->City, u"札幌市北区"_qs);
  EXPECT_EQ(table.LookupZip(QStringLiteral("1000001"))->City, u"千代田区"_qs);
}

TEST(ZipTableFile, MissingFileLeavesTheTableEmpty)
{
  QTemporaryDir dir;
  ZipTable table;
  table.Append(Record("1000001", "東京都", "千代田区", "千代田"));
  EXPECT_FALSE(table.LoadZipTable(dir.filePath(QStringLiteral("zip.csv"))));
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.LookupZip(QStringLiteral("1000001")), std::nullopt);
  EXPECT_FALSE(table.LoadZipTable(dir.path()));  // a folder is no table
  // The failure names the file, for the command line and the window alike.
  const Result<void> missing = table.LoadZipTable(dir.filePath(QStringLiteral("zip.csv")));
  EXPECT_EQ(missing.error(), QStringLiteral("郵便番号ファイル[%1]を読み込めません。")
                                 .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("zip.csv")))));

  const QString path = dir.filePath(QStringLiteral("zip.csv"));
  WriteFile(path, QByteArray());
  EXPECT_TRUE(table.LoadZipTable(path));
  EXPECT_EQ(table.Size(), 0);
}

TEST(ZipTableFile, ShippedNationwideTable)
{
  ZipTable table;
  ASSERT_TRUE(table.LoadZipTable(QStringLiteral(KESTRIX_ZIP_TABLE)));
  EXPECT_GT(table.Size(), 120000);
  EXPECT_EQ(table.LookupZip(QStringLiteral("1000001")), Record("1000001", "東京都", "千代田区", "千代田"));
  EXPECT_EQ(table.LookupZip(QStringLiteral("0600000")), Record("0600000", "北海道", "札幌市中央区", ""));
  // Names shared between lines are decoded once and still read right everywhere.
  for (const ZipRecord& record : table.Records()) {
    ASSERT_EQ(record.Code.size(), 7) << record.Code.toStdString();
    ASSERT_FALSE(record.Prefecture.contains(QChar::ReplacementCharacter)) << record.Code.toStdString();
  }
}

TEST(ZipTableFile, FoundInTheFirstFolderThatHoldsIt)
{
  QTemporaryDir beside, installed, empty;
  WriteFile(installed.filePath(QStringLiteral("zip.csv")), "1,2,3,4\n");
  QDir(empty.path()).mkdir(QStringLiteral("zip.csv"));  // a folder of that name does not count
  EXPECT_EQ(FindZipTable({beside.path(), QString(), empty.path(), installed.path()}),
            installed.filePath(QStringLiteral("zip.csv")));
  WriteFile(beside.filePath(QStringLiteral("zip.csv")), "1,2,3,4\n");
  EXPECT_EQ(FindZipTable({beside.path(), installed.path()}), beside.filePath(QStringLiteral("zip.csv")));
  EXPECT_EQ(FindZipTable({empty.path()}), QString());
  EXPECT_EQ(FindZipTable({}), QString());
}

TEST(ZipTableFile, TypedCodesKeepOnlyTheirDigits)
{
  const std::pair<const char*, const char*> cases[] = {
      {"1000001", "1000001"},
      {"100-0001", "1000001"},
      {"〒１００－０００１", "1000001"},
      {" 100 0001\t", "1000001"},
      {"", ""},
      {"abc", ""},
      {"12345678", "12345678"},
  };
  for (const auto& [typed, digits] : cases)
    EXPECT_EQ(ZipCodeDigits(QString::fromUtf8(typed)), QString::fromUtf8(digits)) << typed;
}

TEST(ZipTableLoader, ReadsInTheBackgroundAndHandsTheTableOverWhenDone)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("zip.csv"));
  WriteFile(path, Sjis(u"\"1000001\",\"東京都\",\"千代田区\",\"千代田\"\r\n"_qs));

  ZipTableLoader loader;
  EXPECT_TRUE(loader.Finished());
  EXPECT_EQ(loader.Table().Size(), 0);  // nothing started: an empty table
  EXPECT_FALSE(loader.Loaded());

  loader.Start(path);
  EXPECT_EQ(loader.Table().LookupZip(QStringLiteral("1000001"))->Town, u"千代田"_qs);
  EXPECT_TRUE(loader.Finished());
  EXPECT_TRUE(loader.Loaded());

  loader.Start(dir.filePath(QStringLiteral("missing.csv")));
  EXPECT_FALSE(loader.Loaded());
  EXPECT_EQ(loader.Table().Size(), 0);

  loader.Start(QString());
  EXPECT_FALSE(loader.Loaded());
  EXPECT_EQ(loader.Table().Size(), 0);

  // Destroyed while reading: it waits for the thread that writes into it.
  auto early = std::make_unique<ZipTableLoader>();
  early->Start(QStringLiteral(KESTRIX_ZIP_TABLE));
  early.reset();
}

TEST(ZipTableLoader, DeferredReadingWaitsForItsStartUnlessTheTableIsAskedForFirst)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("zip.csv"));
  WriteFile(path, Sjis(u"\"1000001\",\"東京都\",\"千代田区\",\"千代田\"\r\n"_qs));

  // Asked for before the start: read at once, so the first lookup finds it.
  ZipTableLoader early;
  early.Defer(path);
  EXPECT_FALSE(early.Finished());
  EXPECT_EQ(early.Table().LookupZip(QStringLiteral("1000001"))->Town, u"千代田"_qs);
  EXPECT_TRUE(early.Loaded());
  EXPECT_TRUE(early.Finished());
  early.StartDeferred();  // nothing left to start
  EXPECT_EQ(early.Table().Size(), 1);

  ZipTableLoader later;
  later.Defer(path);
  later.StartDeferred();
  EXPECT_TRUE(later.Loaded());
  EXPECT_EQ(later.Table().Size(), 1);

  // A deferred reading replaces the table held, and a reading started
  // before it runs replaces the deferred one.
  later.Defer(dir.filePath(QStringLiteral("missing.csv")));
  EXPECT_FALSE(later.Loaded());
  EXPECT_EQ(later.Table().Size(), 0);
  later.Defer(dir.filePath(QStringLiteral("missing.csv")));
  later.Start(path);
  EXPECT_TRUE(later.Loaded());
  EXPECT_EQ(later.Table().Size(), 1);
}
