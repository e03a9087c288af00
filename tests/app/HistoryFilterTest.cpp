// The search over the history list: reading the typed dates and amounts, and
// the list model limited by every criterion and their combinations.
#include "app/HistListView.h"
#include "app/HistoryFilter.h"
#include "core/NumberText.h"

#include <QtTest>

// Checks how typed dates, amounts and words become a history filter, and which entries a list
// model then shows. The readers ReadYenAmount and ReadDateSpan are tested alone first; the later
// tests turn raw texts into a filter with FilterOfTexts and apply it to a HistListModel filled
// with the same five documents. Each test builds its own model, so no state passes between them.
// The filter texts are declared a metatype because they travel as a QtTest data column.
Q_DECLARE_METATYPE(kestrix::HistoryFilterTexts)

using namespace kestrix;

namespace {

HistoryEntry Entry(const QString& key, QDate date, const QString& customer, const QString& subject,
                   const QString& number, const QString& amount, const QString& kind)
{
  HistoryEntry entry;
  entry.key = key;
  entry.year = date.year();
  entry.month = date.month();
  entry.day = date.day();
  entry.customer = customer;
  entry.subject = subject;
  entry.number = number;
  entry.amount = amount;
  entry.kind = kind;
  return entry;
}

// Five documents with what tells them apart; "old" was saved before documents
// recorded their kind.
std::vector<HistoryEntry> Documents()
{
  // The values sit close together on purpose: "b" and "c" differ by one sen, "c" and "none" share
  // a date and a kind, and "none" has no amount. Changing one field can alter the expected lists
  // of several tests.
  return {
    Entry("a", QDate(2024, 1, 15), "株式会社青葉", "外壁塗装", "INV-2024-0001", "\\136,946,066-", "0"),
    Entry("b", QDate(2024, 2, 29), "ｱｵﾊﾞ商店", "配達", "D-7", "\\1,000.01-", "1"),
    Entry("c", QDate(2024, 3, 1), "Smith Trading", "Estimate for roof", "E-10", "\\1,000-", "2"),
    Entry("old", QDate(2023, 12, 31), "青葉工務店", "古い請求", "", "\\999-", ""),
    Entry("none", QDate(2024, 3, 1), "空白", "金額なし", "E-9", "", "2"),
  };
}

// The keys are sorted, so expected lists are written alphabetically ("none" before "old") and say
// nothing about the order on screen.
QStringList ShownKeys(const HistListModel& model)
{
  QStringList keys;
  for (int row = 0; row < model.EntryCount(); ++row)
    keys.append(model.Entry(row).key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// No kind has to be nullopt, because 0 is itself a choice, the invoice.
HistoryFilterTexts Texts(QString search, QString from = {}, QString to = {}, QString min = {}, QString max = {},
                        std::optional<int> kind = std::nullopt)
{
  return HistoryFilterTexts{search, from, to, min, max, kind};
}

// The marker keeps an unreadable amount apart from a readable zero.
QString AmountText(const ExactAmount& amount)
{
  return amount ? StoredText(amount) : QStringLiteral("<none>");
}

} // namespace

class HistoryFilterTest : public QObject {
  Q_OBJECT

private slots:
  // QtTest pairs this slot with the test of the same name without "_data" and runs that test once
  // per row. The column names and types must match the QFETCH lines there.
  void yenTextsReadExactly_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");
    QTest::newRow("money box") << "\\136,946,066-" << "136946066";
    QTest::newRow("money box with sen") << "\\1,000.01-" << "1000.01";
    // The two dashes differ: the one before the figure is a minus sign, the one at the end only
    // closes the money box text.
    QTest::newRow("negative money box") << "\\-1,500-" << "-1500";
    QTest::newRow("plain figure") << "136946066" << "136946066";
    QTest::newRow("commas") << "10,000" << "10000";
    QTest::newRow("yen sign and 円") << "¥500円" << "500";
    QTest::newRow("full-width yen and digits") << "￥１，０００" << "1000";
    QTest::newRow("blanks around") << "  \\ 42- " << "42";
    // Nineteen significant digits, more than a double can hold, so a reader that went through
    // floating point would fail here.
    QTest::newRow("beyond a double's digits") << "\\12,345,678,901,234,567.89-" << "12345678901234567.89";
    QTest::newRow("empty") << "" << "<none>";
    QTest::newRow("sign alone") << "\\" << "<none>";
    QTest::newRow("words") << "abc" << "<none>";
    QTest::newRow("figure then words") << "12abc" << "<none>";
    QTest::newRow("dash alone") << "-" << "<none>";
  }
  void yenTextsReadExactly()
  {
    QFETCH(QString, text);
    QFETCH(QString, amount);
    QCOMPARE(AmountText(ReadYenAmount(text)), amount);
  }

  void amountsCompareByExactValue()
  {
    // Both results are dereferenced unchecked, so the texts given to cmp must be readable amounts.
    const auto cmp = [](const char* a, const char* b) {
      return CompareAmounts(*ReadYenAmount(QString::fromUtf8(a)), *ReadYenAmount(QString::fromUtf8(b)));
    };
    QCOMPARE(cmp("0.1", "0.10"), 0);
    QCOMPARE(cmp("0", "-0"), 0);
    QCOMPARE(cmp("136946066", "136946065.99"), 1);
    QCOMPARE(cmp("-5", "3"), -1);
    QCOMPARE(cmp("-5", "-3"), -1);
    QCOMPARE(cmp("-0.01", "0"), -1);
    // Above 2^53 a double no longer tells these apart.
    QCOMPARE(cmp("9007199254740993", "9007199254740992"), 1);
    // The whole part has 23 digits, which is also too large for a 64-bit integer, and the two
    // values differ only in the last sen.
    QCOMPARE(cmp("12345678901234567890123.45", "12345678901234567890123.46"), -1);
  }

  void dateTextsCoverDaysMonthsAndYears_data()
  {
    QTest::addColumn<QString>("text");
    // A day is one integer, year * 10000 + month * 100 + day, so 2024/5/3 is 20240503 and dates
    // compare as plain numbers.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("day") << "2024/5/3" << 20240503 << 20240503;
    QTest::newRow("dashes") << "2024-05-03" << 20240503 << 20240503;
    QTest::newRow("points") << "2024.5.3" << 20240503 << 20240503;
    QTest::newRow("compact") << "20240503" << 20240503 << 20240503;
    QTest::newRow("full width") << "２０２４／５／３" << 20240503 << 20240503;
    // A month alone spans its first to its real last day, so February ends on 29 in 2024 and on 28
    // in 2023.
    QTest::newRow("leap month") << "2024/2" << 20240201 << 20240229;
    QTest::newRow("plain February") << "2023/2" << 20230201 << 20230228;
    QTest::newRow("year") << "2024" << 20240101 << 20241231;
    QTest::newRow("no such day") << "2023/2/29" << 0 << 0;
    QTest::newRow("no such month") << "2024/13" << 0 << 0;
    QTest::newRow("year zero") << "0" << 0 << 0;
    QTest::newRow("words") << "昨日" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
  }
  void dateTextsCoverDaysMonthsAndYears()
  {
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    const std::optional<DateSpan> span = ReadDateSpan(text);
    // Zero stands for "no span" in the rows; no real day has that number.
    QCOMPARE(span ? span->first : 0, first);
    QCOMPARE(span ? span->last : 0, last);
  }

  void eachCriterionAndTheirCombinations_data()
  {
    QTest::addColumn<HistoryFilterTexts>("texts");
    QTest::addColumn<QStringList>("keys");
    // Passing the arguments on lets a row leave out the kind and get the default of Texts, which a
    // plain function pointer would not allow.
    const auto texts = [](auto... args) { return Texts(args...); };
    QTest::newRow("nothing set") << texts("", "", "", "", "") << QStringList{"a", "b", "c", "none", "old"};
    QTest::newRow("customer") << texts("青葉", "", "", "", "") << QStringList{"a", "old"};
    // The stored name is in half-width kana, where ﾊﾞ is two characters, while the typed バ is one;
    // both must be brought to one form before comparing.
    QTest::newRow("half-width kana finds full width") << texts("アオバ", "", "", "", "") << QStringList{"b"};
    QTest::newRow("letters without case") << texts("SMITH", "", "", "", "") << QStringList{"c"};
    QTest::newRow("full-width letters") << texts("ｓｍｉｔｈ", "", "", "", "") << QStringList{"c"};
    QTest::newRow("subject") << texts("塗装", "", "", "", "") << QStringList{"a"};
    QTest::newRow("number") << texts("inv-2024", "", "", "", "") << QStringList{"a"};
    QTest::newRow("two words, both needed") << texts("青葉 塗装", "", "", "", "") << QStringList{"a"};
    // The subject of "a" ends in 装 and its number starts with INV, so this would match if the
    // fields were joined without a separator.
    QTest::newRow("words across fields do not join") << texts("装INV", "", "", "", "") << QStringList{};
    QTest::newRow("unknown word") << texts("xyz", "", "", "", "") << QStringList{};
    QTest::newRow("from a day") << texts("", "2024/2/29", "", "", "") << QStringList{"b", "c", "none"};
    QTest::newRow("up to a day") << texts("", "", "2024/2/29", "", "") << QStringList{"a", "b", "old"};
    // The lower limit takes the first day of its text and the upper limit the last, so the same
    // month in both fields covers 20240201 to 20240229 and includes "b" on the 29th.
    QTest::newRow("one month") << texts("", "2024/2", "2024/2", "", "") << QStringList{"b"};
    QTest::newRow("one year") << texts("", "2023", "2023", "", "") << QStringList{"old"};
    QTest::newRow("unreadable date limits nothing") << texts("", "2024/2/30", "", "", "")
                                                    << QStringList{"a", "b", "c", "none", "old"};
    // "c" at 1,000 misses the limit by one sen. "none" is left out too: an entry without an amount
    // fails an amount limit, whichever end is set, and does not count as zero.
    QTest::newRow("amount from, exact to the sen") << texts("", "", "", "\\1,000.01-", "")
                                                   << QStringList{"a", "b"};
    QTest::newRow("amount up to, inclusive") << texts("", "", "", "", "1000") << QStringList{"c", "old"};
    QTest::newRow("amount between") << texts("", "", "", "1000", "\\136,946,065-") << QStringList{"b", "c"};
    QTest::newRow("amount exactly the money box") << texts("", "", "", "\\136,946,066-", "\\136,946,066-")
                                                  << QStringList{"a"};
    QTest::newRow("kind invoice takes entries without a kind") << texts("", "", "", "", "", 0)
                                                               << QStringList{"a", "old"};
    QTest::newRow("kind delivery note") << texts("", "", "", "", "", 1) << QStringList{"b"};
    QTest::newRow("kind estimate") << texts("", "", "", "", "", 2) << QStringList{"c", "none"};
    QTest::newRow("kind and word") << texts("e-", "", "", "", "", 2) << QStringList{"c", "none"};
    // Without the amount this row would equal the one before; the minimum of 1 drops "none", which
    // has no amount.
    QTest::newRow("kind, word and amount") << texts("e-", "", "", "1", "", 2) << QStringList{"c"};
    QTest::newRow("word and dates") << texts("青葉", "2024", "", "", "") << QStringList{"a"};
    // Latin letters are not matched to kana, so this finds nothing although "b" meets all the
    // other limits.
    QTest::newRow("all at once") << texts("aoba", "2024/1/1", "2024/12/31", "1,000", "2000", 1)
                                 << QStringList{};
    QTest::newRow("all at once, kana") << texts("ｱｵﾊﾞ", "2024/1/1", "2024/12/31", "1,000", "2000", 1)
                                       << QStringList{"b"};
  }
  void eachCriterionAndTheirCombinations()
  {
    QFETCH(HistoryFilterTexts, texts);
    QFETCH(QStringList, keys);
    HistListModel model;
    model.SetEntries(Documents(), QDate(2024, 6, 1));
    model.Sort(DateColumn, -1);
    model.SetFilter(FilterOfTexts(texts));
    QCOMPARE(ShownKeys(model), keys);
    // Taking the filter away shows everything again.
    model.SetFilter({});
    QCOMPARE(model.EntryCount(), 5);
  }

  void itemNamesAreFoundOnceRead()
  {
    HistListModel model;
    model.SetEntries(Documents(), QDate(2024, 6, 1));
    model.SetFilter(FilterOfTexts(Texts(QStringLiteral("ボルト"))));
    QCOMPARE(model.EntryCount(), 0);
    // The filter set earlier must be applied again when the names arrive, without another
    // SetFilter. Texts are matched by entry key, and the key "unknown" belongs to no entry, so it
    // must not add a row.
    model.SetItemTexts({{QStringLiteral("c"), ItemSearchTextOf({QStringLiteral("六角ﾎﾞﾙﾄ M8"), QStringLiteral("座金")})},
                        {QStringLiteral("unknown"), ItemSearchTextOf({QStringLiteral("ボルト")})}});
    QCOMPARE(ShownKeys(model), QStringList{"c"});
    // An item name is one line: a word does not run on into the next name.
    model.SetFilter(FilterOfTexts(Texts(QStringLiteral("m8座金"))));
    QCOMPARE(model.EntryCount(), 0);
  }

  void savedEntriesTakeTheFilterAndKeepTheirNames()
  {
    HistListModel model;
    model.SetEntries(Documents(), QDate(2024, 6, 1));
    model.Sort(DateColumn, -1); // c none b a old
    model.SetFilter(FilterOfTexts(Texts(QString(), QStringLiteral("2024"))));
    QCOMPARE(model.EntryCount(), 4);

    // A new entry the filter lets through is listed in its place ...
    const int row = model.UpdateEntry(Entry("new", QDate(2024, 2, 1), "新", "件", "", "", "0"),
                                      {QStringLiteral("ナット")}, QDate(2024, 6, 1), DateColumn, -1);
    QCOMPARE(row, 3);
    QCOMPARE(model.Entry(row).key, QStringLiteral("new"));
    // ... one it hides is kept for when the filter changes.
    QCOMPARE(model.UpdateEntry(Entry("hidden", QDate(2022, 1, 1), "旧", "件", "", "", "0"), {},
                               QDate(2024, 6, 1), DateColumn, -1),
             -1);
    QCOMPARE(model.EntryCount(), 5);
    QCOMPARE(model.AllEntryCount(), 7);

    // Names read before the save do not replace the saved entry's own.
    model.SetItemTexts({{QStringLiteral("new"), ItemSearchTextOf({QStringLiteral("古い品名")})}});
    model.SetFilter(FilterOfTexts(Texts(QStringLiteral("ナット"))));
    QCOMPARE(ShownKeys(model), QStringList{"new"});

    // Removing a shown row removes that entry and no other.
    model.RemoveEntry(0);
    QCOMPARE(model.EntryCount(), 0);
    model.SetFilter({});
    QCOMPARE(model.AllEntryCount(), 6);
    QVERIFY(!ShownKeys(model).contains(QStringLiteral("new")));
    QVERIFY(ShownKeys(model).contains(QStringLiteral("hidden")));
  }

  void newColumnsShowAndSort()
  {
    HistListModel model;
    model.SetEntries(Documents(), QDate(2024, 6, 1));
    // Unlike ShownKeys this keeps the rows in display order, which is what the sorting checks
    // need.
    const auto column = [&](int c) {
      QStringList texts;
      for (int row = 0; row < model.EntryCount(); ++row)
        texts.append(model.data(model.index(row, c), Qt::DisplayRole).toString());
      return texts;
    };
    model.Sort(AmountColumn, 1);
    // The order goes by value with missing amounts first; as text, "1,000" would come before
    // "999".
    QCOMPARE(column(AmountColumn),
             (QStringList{"", "¥999", "¥1,000", "¥1,000.01", "¥136,946,066"}));
    model.Sort(NumberColumn, 1);
    // Digits inside a number count by value, so E-9 comes before E-10.
    QCOMPARE(column(NumberColumn), (QStringList{"", "D-7", "E-9", "E-10", "INV-2024-0001"}));
    model.Sort(KindColumn, 1);
    // The order follows the stored kinds 0, 1, 2 and not the Japanese names. "old" shows a blank
    // and sorts first, although the kind filter counts it as an invoice.
    QCOMPARE(column(KindColumn), (QStringList{"", "請求書", "納品書", "見積書", "見積書"}));
    // Sorting keeps the filter.
    model.SetFilter(FilterOfTexts(Texts({}, {}, {}, {}, {}, 2)));
    model.Sort(DateColumn, 1);
    QCOMPARE(model.EntryCount(), 2);
  }
};

// The class is defined in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(HistoryFilterTest)
#include "HistoryFilterTest.moc"
