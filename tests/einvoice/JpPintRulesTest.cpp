// Invoices the program writes, run through both published rule sets of the
// format (compiled to XSLT 2.0) with Saxon-HE: every exported document passes,
// and each fault our checks refuse is one the rules flag as well.

#include "JpPintFixtures.h"

#include "einvoice/JpPintWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <map>

namespace kestrix {
namespace {

using test::InvoiceDocument;
using test::TypedRow;
using test::ValidDetails;

const QString kSaxon = QStringLiteral("/usr/share/java/Saxon-HE.jar");

QString ArtefactsFolder()
{
  return qEnvironmentVariable("KESTRIX_JP_PINT");
}

Decimal Yen(const char* text)
{
  return *ReadExactAmount(QString::fromLatin1(text));
}

std::vector<TypedRow> OneRate()
{
  return {{QStringLiteral("ボールペン"), QStringLiteral("3"), QStringLiteral("333")},
          {QStringLiteral("ノート"), QStringLiteral("12"), QStringLiteral("150")},
          {QStringLiteral("配送料"), QStringLiteral("1"), QStringLiteral("880")}};
}

std::vector<TypedRow> TwoRates()
{
  return {{QStringLiteral("ボールペン"), QStringLiteral("3"), QStringLiteral("333")},
          {QStringLiteral("お茶（500ml）"), QStringLiteral("7"), QStringLiteral("129"), true},
          {QStringLiteral("ノート"), QStringLiteral("2"), QStringLiteral("250")},
          {QStringLiteral("焼き菓子"), QStringLiteral("5"), QStringLiteral("367"), true}};
}

std::vector<TypedRow> ReducedOnly()
{
  return {{QStringLiteral("お米 5kg"), QStringLiteral("2"), QStringLiteral("2,980"), true},
          {QStringLiteral("牛乳"), QStringLiteral("6"), QStringLiteral("238"), true}};
}

std::vector<TypedRow> WithDiscount()
{
  return {{QStringLiteral("コピー用紙 A4"), QStringLiteral("10"), QStringLiteral("498")},
          {QStringLiteral("お茶"), QStringLiteral("3"), QStringLiteral("160"), true},
          {QStringLiteral("値引き"), QStringLiteral("1"), QStringLiteral("-500")},
          {QStringLiteral("端数値引き"), {}, {}, false, QStringLiteral("-80")}};
}

// Sixty rows, beyond what the page shows today: summed here as the page
// sums them, at whole yen.
Document SixtyRows()
{
  std::vector<TypedRow> rows;
  for (int i = 1; i <= 60; ++i)
    rows.push_back({QStringLiteral("部品 %1").arg(i), {}, {}, false, QString::number(100 + i)});
  Document document = InvoiceDocument(rows);
  // 60 × 100 + (1 + … + 60) = 7830; tax 783.
  document.subtotal = QStringLiteral("7,830");
  document.tax = QStringLiteral("783");
  document.total = QStringLiteral("8,613");
  document.money = QStringLiteral("\\8,613-");
  return document;
}

JpPintInvoice Built(const Document& document)
{
  const JpPintExport built = BuildJpPintInvoice(document, ValidDetails());
  EXPECT_TRUE(built.problems.isEmpty()) << qPrintable(built.problems.join(u'\n'));
  return built.invoice;
}

// Adds a constant to one subtotal's tax and to every total after it, so that
// nothing but that subtotal's own rule is broken.
void ShiftTax(JpPintInvoice& invoice, const Decimal& by)
{
  invoice.taxSubtotals[0].taxAmount += by;
  *invoice.taxAmount += by;
  *invoice.taxInclusiveAmount += by;
  *invoice.payableAmount += by;
}

// One fault each: what our check says, and the rules of the format that
// flag the same fault (any of them; none where our check is stricter).
struct Fault {
  const char* name;
  std::function<void(JpPintInvoice&)> fault;
  const char* ourCheckSays;
  QSet<QString> officialFlags;
};

std::vector<Fault> Faults()
{
  return {
    {"no-period", [](JpPintInvoice& i) { i.periodStart = {}; i.periodEnd = {}; }, "請求期間", {"aligned-ibrp-052"}},
    {"registration-without-T", [](JpPintInvoice& i) { i.seller.registrationNumber = QStringLiteral("1234567890123"); },
     "自社の登録番号", {"aligned-ibr-jp-01"}},
    {"registration-12-digits", [](JpPintInvoice& i) { i.seller.registrationNumber = QStringLiteral("T123456789012"); },
     "自社の登録番号", {"aligned-ibr-jp-01"}},
    {"no-seller-tax-identifier", [](JpPintInvoice& i) { i.seller.registrationNumber.clear(); }, "自社の登録番号",
     {"aligned-ibr-jp-04"}},
    {"no-buyer-address", [](JpPintInvoice& i) { i.buyer.electronicAddress.clear(); }, "相手先の電子アドレス", {"ibr-080"}},
    // The rules know the scheme list only; ours also asks for the form of
    // the two Japanese schemes, so it is stricter for a wrong form.
    {"unknown-address-scheme", [](JpPintInvoice& i) { i.buyer.electronicAddressScheme = QStringLiteral("9999"); },
     "相手先の電子アドレス", {"ibr-cl-25"}},
    {"zero-rated-category", [](JpPintInvoice& i) {
       i.lines[0].taxCategory = QStringLiteral("Z");
       i.taxSubtotals[0].taxCategory = QStringLiteral("Z");
     }, "税区分「Z」", {"aligned-ibrp-cl-01-jp"}},
    {"credit-note-type-code", [](JpPintInvoice& i) { i.typeCode = QStringLiteral("381"); }, "種類コード",
     {"aligned-ibrp-cl-02-jp"}},
    // 3679 at 10 % is 367.9: 367 and 368 both pass.
    {"tax-above-bounds", [](JpPintInvoice& i) { ShiftTax(i, Yen("2")); }, "から外れています", {"aligned-ibrp-051-jp"}},
    {"tax-below-bounds", [](JpPintInvoice& i) { ShiftTax(i, Yen("-1")); }, "から外れています", {"aligned-ibrp-051-jp"}},
    // Tax rounded line by line: 3 × 10.5 rounded up each is 33, beyond the
    // 31–32 of the lines' total.
    {"per-line-rounding-drift", [](JpPintInvoice& i) {
       i.lines.resize(3);
       for (int n = 0; n < 3; ++n) {
         i.lines[size_t(n)].lineAmount = Yen("105");
         i.lines[size_t(n)].price = Yen("105");
         i.lines[size_t(n)].quantity = Yen("1");
       }
       i.taxSubtotals = {{QStringLiteral("S"), Yen("10"), Yen("315"), Yen("33")}};
       i.lineExtensionAmount = i.taxExclusiveAmount = Yen("315");
       i.taxAmount = Yen("33");
       i.taxInclusiveAmount = i.payableAmount = Yen("348");
     }, "から外れています", {"aligned-ibrp-051-jp"}},
    {"missing-totals", [](JpPintInvoice& i) {
       i.lineExtensionAmount.reset();
       i.taxExclusiveAmount.reset();
       i.taxInclusiveAmount.reset();
       i.payableAmount.reset();
     }, "書類の小計・消費税・合計の欄", {"ibr-012", "ibr-013", "ibr-014", "ibr-015"}},
    {"totals-that-do-not-add-up", [](JpPintInvoice& i) { *i.taxInclusiveAmount += Yen("1"); *i.payableAmount += Yen("1"); },
     "合計の欄", {"ibr-co-15"}},

    // Where our checks are stricter: faults we refuse that the rules let
    // pass (no flag expected), kept here so a change on either side shows.
    // A tax in sen within the bounds of its rate: the rules' whole-yen rule
    // never fires on a subtotal in the document's currency (see the
    // artefacts' notes), and 99.9 lies between 99 and 100.
    {"stricter-tax-in-sen", [](JpPintInvoice& i) {
       i.taxSubtotals = {{QStringLiteral("S"), Yen("10"), Yen("999"), Yen("99.9")}};
       i.lines.resize(1);
       i.lines[0].lineAmount = i.lines[0].price = Yen("999");
       i.lines[0].quantity = Yen("1");
       i.lineExtensionAmount = i.taxExclusiveAmount = Yen("999");
       i.taxAmount = Yen("99.9");
       i.taxInclusiveAmount = i.payableAmount = Yen("1098.9");
     }, "1円未満", {}},
    // The rules take any rate under S; a Japanese invoice's standard rate is 10 %.
    {"stricter-standard-rate-5", [](JpPintInvoice& i) {
       for (JpPintLine& line : i.lines)
         line.taxPercent = Yen("5");
       i.taxSubtotals[0].taxPercent = Yen("5");
       ShiftTax(i, Yen("-184"));
     }, "10%", {}},
    // The rules check the scheme against the list, not the number's form.
    {"stricter-corporate-number-with-T", [](JpPintInvoice& i) { i.buyer.electronicAddress = QStringLiteral("T3210987654321"); },
     "相手先の電子アドレス", {}},
  };
}

// The failed assertions of a rule set's report marked fatal, by rule id.
QSet<QString> FatalFlags(const QString& reportPath)
{
  QFile file(reportPath);
  if (!file.open(QIODevice::ReadOnly))
    return {QStringLiteral("(no report)")};
  QSet<QString> flags;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("failed-assert") &&
        xml.attributes().value(QStringLiteral("flag")) == QLatin1String("fatal"))
      flags.insert(xml.attributes().value(QStringLiteral("id")).toString());
  }
  return flags;
}

class JpPintRules : public ::testing::Test {
protected:
  // Every invoice is written once and each rule set runs once over the
  // whole folder: two Java runs for the suite.
  static void SetUpTestSuite()
  {
    s_folder = new QTemporaryDir;
    s_flags = new std::map<QString, QSet<QString>>;
    const QDir in(s_folder->filePath(QStringLiteral("in")));
    QDir().mkpath(in.path());
    const auto write = [&](const QString& name, const JpPintInvoice& invoice) {
      QFile file(in.filePath(name + QStringLiteral(".xml")));
      if (file.open(QIODevice::WriteOnly))
        file.write(WriteJpPintXml(invoice));
    };
    for (const auto& [name, invoice] : Exported())
      write(name, invoice);
    for (const Fault& fault : Faults()) {
      JpPintInvoice invoice = Exported().at(QStringLiteral("one-rate"));
      fault.fault(invoice);
      write(QStringLiteral("fault-") + QString::fromLatin1(fault.name), invoice);
    }
    for (const QString& ruleSet : {QStringLiteral("PINT-UBL-validation-preprocessed"), QStringLiteral("PINT-jurisdiction-aligned-rules")}) {
      const QString out = s_folder->filePath(ruleSet);
      QDir().mkpath(out);
      QProcess saxon;
      saxon.start(QStringLiteral("java"),
                  {QStringLiteral("-cp"), kSaxon, QStringLiteral("net.sf.saxon.Transform"), QStringLiteral("-s:") + in.path(),
                   QStringLiteral("-xsl:") + ArtefactsFolder() + QStringLiteral("/schematron/") + ruleSet + QStringLiteral(".xslt"),
                   QStringLiteral("-o:") + out});
      if (!saxon.waitForFinished(180000) || saxon.exitStatus() != QProcess::NormalExit || saxon.exitCode() != 0) {
        s_failure = QStringLiteral("Saxon did not run (%1): %2").arg(ruleSet, QString::fromLocal8Bit(saxon.readAllStandardError()));
        return;
      }
      for (const QString& name : in.entryList({QStringLiteral("*.xml")}))
        (*s_flags)[name.chopped(4)].unite(FatalFlags(out + u'/' + name));
    }
  }
  static void TearDownTestSuite()
  {
    delete s_folder;
    delete s_flags;
  }

  // The table of documents exported.
  static const std::map<QString, JpPintInvoice>& Exported()
  {
    static const std::map<QString, JpPintInvoice> exported{
      {QStringLiteral("one-rate"), Built(InvoiceDocument(OneRate()))},
      {QStringLiteral("two-rates"), Built(InvoiceDocument(TwoRates()))},
      {QStringLiteral("reduced-only"), Built(InvoiceDocument(ReducedOnly()))},
      {QStringLiteral("discount-row"), Built(InvoiceDocument(WithDiscount()))},
      {QStringLiteral("sixty-rows"), Built(SixtyRows())},
    };
    return exported;
  }

  void SetUp() override
  {
    ASSERT_TRUE(QFile::exists(kSaxon)) << "Saxon-HE is missing: run scripts/install-deps.sh";
    ASSERT_TRUE(QFile::exists(ArtefactsFolder() + QStringLiteral("/schematron"))) << qPrintable(ArtefactsFolder());
    ASSERT_TRUE(s_failure.isEmpty()) << qPrintable(s_failure);
  }

  static inline QTemporaryDir* s_folder = nullptr;
  static inline std::map<QString, QSet<QString>>* s_flags = nullptr;
  static inline QString s_failure;
};

TEST_F(JpPintRules, EveryExportedDocumentPassesBothRuleSets)
{
  ASSERT_EQ(Exported().size(), 5u);
  for (const auto& [name, invoice] : Exported()) {
    SCOPED_TRACE(qPrintable(name));
    ASSERT_TRUE(s_flags->count(name));
    EXPECT_TRUE(s_flags->at(name).isEmpty()) << qPrintable(s_flags->at(name).values().join(u' '));
  }
  EXPECT_EQ(Exported().at(QStringLiteral("sixty-rows")).lines.size(), 60u);
  EXPECT_EQ(Exported().at(QStringLiteral("two-rates")).taxSubtotals.size(), 2u);
  EXPECT_EQ(Exported().at(QStringLiteral("reduced-only")).taxSubtotals.size(), 1u);
}

TEST_F(JpPintRules, EachFaultOurChecksRefuseIsFlaggedByTheRules)
{
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    JpPintInvoice invoice = Exported().at(QStringLiteral("one-rate"));
    fault.fault(invoice);
    const QStringList ours = JpPintInvoiceProblems(invoice);
    EXPECT_FALSE(ours.isEmpty());
    EXPECT_TRUE(ours.join(u'\n').contains(QString::fromUtf8(fault.ourCheckSays))) << qPrintable(ours.join(u'\n'));
    const QString name = QStringLiteral("fault-") + QString::fromLatin1(fault.name);
    ASSERT_TRUE(s_flags->count(name));
    const QSet<QString>& flagged = s_flags->at(name);
    if (fault.officialFlags.isEmpty())
      EXPECT_TRUE(flagged.isEmpty()) << "now flagged: " << qPrintable(flagged.values().join(u' '));
    else
      EXPECT_TRUE(flagged.intersects(fault.officialFlags)) << "flagged: " << qPrintable(flagged.values().join(u' '));
  }
}

} // namespace
} // namespace kestrix
