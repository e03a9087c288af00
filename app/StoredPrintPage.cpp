#include "app/StoredPrintPage.h"

#include "app/PageSetup.h"
#include "core/CalculationChain.h"
#include "core/DocumentTexts.h"
#include "core/PageLayout.h"
#include "core/SettingsKeys.h"
#include "core/TaxByRate.h"
#include "storage/DocumentHistory.h"
#include "storage/QXRegIni.h"

namespace kestrix {

RoundingRules StoredRoundingRules(const RegIniFile& ini)
{
  const QString section = QString::fromLatin1(keys::SystemSetting);
  RoundingRules rules;
  for (int n = 1; n <= 5; ++n) {
    RoundingRule& rule = rules.ByNumber(n);
    rule.RoundType = ini.ReadInteger(section, RoundTypeKey(n), 1);
    rule.NumberOfDecimal = ini.ReadInteger(section, RoundAccuracyKey(n), 0);
  }
  return rules;
}

std::optional<StoredPrintPage> ReadStoredPrintPage(const std::optional<QString>& key, const QString& programVersion)
{
  StoredPrintPage page;
  Document& document = page.document;
  QXRegIni ini;
  document.rules = StoredRoundingRules(ini);
  const QString shown =
    key ? *key : ini.ReadString(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::RecentReport), QString());
  ini.Close();
  if (key && !HistoryEntryExists(*key))
    return std::nullopt;

  const StoredPageSetup setup = ReadStoredPageSetup(programVersion);
  document.kind = setup.kind;
  document.taxRatio = setup.consumptionTaxRatio;
  document.reducedTaxRatio = setup.reducedTaxRatio;
  document.registrationNumber = setup.registrationNumber.value_or(QString());
  document.headings = setup.headings;
  // Every caption as the page shows it: the design's, then the kind's, then
  // a sender adopted from another kind.
  for (const PageLabel& label : PageLabels())
    document.captions.push_back({label.name, label.caption});
  for (const auto& [name, text] : setup.captions)
    document.SetCaption(name, text);
  for (const auto& [name, text] : setup.adoptedSender)
    document.SetCaption(name, text);
  if (setup.logoPlace)
    page.geometry.logoPlace.moveTopLeft(*setup.logoPlace);

  document.SetRecord(LoadDocument(shown));
  // The saved figures stay and the lines by rate are shown for them; items
  // handed over by another program get their sums worked out.
  DocumentTexts texts(document);
  ShowTaxByRate(texts);
  if (shown == QLatin1String(kHandOverKey))
    RecalcSubtotal(texts);

  // The pictures the stored kind prints.
  QXRegIni pictures;
  const QString section = PrintCaptionsSection(setup.kind);
  for (int i = 0; i < kDocumentPictureCount; ++i)
    document.pictures[size_t(i)] =
      pictures.ReadString(section, PagePictureName(i), QString::fromLatin1(keys::NoneSentinel));
  pictures.Close();
  return page;
}

} // namespace kestrix
