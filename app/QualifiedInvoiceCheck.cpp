#include "app/QualifiedInvoiceCheck.h"

#include "app/Messages.h"
#include "core/Document.h"
#include "core/DocumentTexts.h"
#include "core/ItemTable.h"
#include "core/JpPintInvoice.h"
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

bool IsCalendarDate(const Document& document)
{
  bool yearOk = false, monthOk = false, dayOk = false;
  const QDate date(document.year.toInt(&yearOk), document.month.toInt(&monthOk), document.day.toInt(&dayOk));
  return yearOk && monthOk && dayOk && date.isValid();
}

bool HasItem(const Document& document)
{
  for (int row = 1; row <= document.RowCount(); ++row)
    if (!IsBlank(document.Cell(kItemNameColumn, row)))
      return true;
  return false;
}

} // namespace

QStringList MissingInvoiceElements(const Document& document)
{
  if (ShownReportType(document.kind) != Bill || document.registrationNumber.isEmpty())
    return {};
  QStringList missing;
  if (IsBlank(document.Caption(QStringLiteral("CompanyNameLabel"))))
    missing.append(QStringLiteral("自社名"));
  const std::optional<QString> number = ReadRegistrationNumber(document.registrationNumber);
  if (!number || number->isEmpty())
    missing.append(QStringLiteral("登録番号（「T」と13桁の数字）"));
  if (!IsCalendarDate(document))
    missing.append(QStringLiteral("日付"));
  if (IsBlank(document.customer))
    missing.append(QStringLiteral("客先名"));
  if (!HasItem(document))
    missing.append(QStringLiteral("品目（品目名のある行）"));
  // None without a tax rate or without amounts; present but off after a tax
  // or subtotal typed over the computed one. The checks only read: they see
  // a copy of the document.
  Document copy = document;
  const DocumentTexts texts(copy);
  const auto rates = TotalsByRate(texts);
  if (!rates || rates->empty())
    missing.append(QStringLiteral("税率ごとの合計と消費税"));
  else if (!RateTotalsConsistent(texts))
    missing.append(QStringLiteral("税率ごとの合計と消費税（小計・消費税の欄と一致しません）"));
  // What an electronic invoice of the page would be refused for is named
  // here too, so that paper and file go out alike; a page without any named
  // item has been told so above, row by row would only repeat it.
  if (HasItem(document))
    missing.append(JpPintPageProblems(document));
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

bool ConfirmQualifiedInvoice(const Document& document, const Messages& messages)
{
  const QStringList missing = MissingInvoiceElements(document);
  return missing.isEmpty() || messages.AskYesNo(MissingInvoiceElementsQuestion(missing));
}

} // namespace kestrix
