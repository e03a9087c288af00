#include "app/QualifiedInvoiceCheck.h"

#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/Messages.h"
#include "app/PageSetup.h"
#include "controls/BaseEdit.h"
#include "core/ItemTable.h"
#include "core/RegistrationNumber.h"
#include "core/ReportType.h"
#include "core/TaxByRate.h"

#include <QDate>

namespace kestrix {

namespace {

bool IsBlank(const QString& text)
{
  return text.trimmed().isEmpty();
}

bool IsCalendarDate(const DocumentPage& page)
{
  bool yearOk = false, monthOk = false, dayOk = false;
  const QDate date(page.YearEdit->text().toInt(&yearOk), page.MonthEdit->text().toInt(&monthOk),
                   page.DayEdit->text().toInt(&dayOk));
  return yearOk && monthOk && dayOk && date.isValid();
}

bool HasItem(const DocumentPage& page)
{
  for (int row = 1; row <= kItemRowCount; ++row)
    if (!IsBlank(page.CellText(kItemNameColumn, row)))
      return true;
  return false;
}

} // namespace

QStringList MissingInvoiceElements(const DocumentPage& page, const PageSetup& pageSetup, const PageTexts& texts)
{
  if (ShownReportType(pageSetup.CurrentKind()) != Bill || page.RegistrationNumber().isEmpty())
    return {};
  QStringList missing;
  if (IsBlank(page.Label(QStringLiteral("CompanyNameLabel"))->text()))
    missing.append(QStringLiteral("自社名"));
  const std::optional<QString> number = ReadRegistrationNumber(page.RegistrationNumber());
  if (!number || number->isEmpty())
    missing.append(QStringLiteral("登録番号（「T」と13桁の数字）"));
  if (!IsCalendarDate(page))
    missing.append(QStringLiteral("日付"));
  if (IsBlank(page.NameEdit->text()))
    missing.append(QStringLiteral("客先名"));
  if (!HasItem(page))
    missing.append(QStringLiteral("品目（品目名のある行）"));
  // None without a tax rate or without amounts; present but off after a tax
  // or subtotal typed over the computed one.
  const auto rates = TotalsByRate(texts);
  if (!rates || rates->empty())
    missing.append(QStringLiteral("税率ごとの合計と消費税"));
  else if (!RateTotalsConsistent(texts))
    missing.append(QStringLiteral("税率ごとの合計と消費税（小計・消費税の欄と一致しません）"));
  return missing;
}

QString MissingInvoiceElementsQuestion(const QStringList& missing)
{
  QString text = QStringLiteral("適格請求書として次の記載が足りません。\n\n");
  for (const QString& element : missing)
    text += QStringLiteral("・") + element + u'\n';
  text += QStringLiteral("\nこのまま続けますか？\n（「いいえ」で書類の編集に戻ります）");
  return text;
}

bool ConfirmQualifiedInvoice(const DocumentPage& page, const PageSetup& pageSetup, const PageTexts& texts,
                             const Messages& messages)
{
  const QStringList missing = MissingInvoiceElements(page, pageSetup, texts);
  return missing.isEmpty() || messages.AskYesNo(MissingInvoiceElementsQuestion(missing));
}

} // namespace kestrix
