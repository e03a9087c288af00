/*
 * Takes the invoice on the page through a chain of steps to an XML file, ending at the first one
 * that fails or is cancelled. The kind and the withholding are ruled out before the user is asked
 * anything; the stored details are then offered in the dialog, kept, and built into an invoice,
 * and a file is chosen only when the build reports no problems. The buyer and the period are kept
 * on the document's entry, or in m_typed while the document has none, and the issuer's address in
 * the page setup. Store access runs inside Attempt, and its outcome goes to m_messages.
 */
#include "app/JpPintExportCommand.h"

#include "app/DocumentBinding.h"
#include "app/FileDialog.h"
#include "app/JpPintDetailsForm.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/PageSetup.h"
#include "app/Result.h"
#include "core/Document.h"
#include "core/FileNameBytes.h"
#include "core/ReportType.h"
#include "einvoice/JpPintWriter.h"
#include "platform/SavedFile.h"
#include "storage/CustomerList.h"
#include "storage/DocumentEntryValues.h"
#include "storage/WriteTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrix {

namespace {

QString Name(const char* name)
{
  return QString::fromLatin1(name);
}

// Text that is not an ISO date, blank text included, gives an invalid QDate, which callers test
// with isValid().
QDate IsoDate(const QString& text)
{
  return QDate::fromString(text.trimmed(), Qt::ISODate);
}

// A field that is not a number gives no date, and neither do numbers that form no real day, such
// as 2024, 2, 30.
QDate DocumentDate(const Document& document)
{
  bool y = false, m = false, d = false;
  const QDate date(document.year.toInt(&y), document.month.toInt(&m), document.day.toInt(&d));
  return y && m && d ? date : QDate();
}

} // namespace

JpPintDetails StoredJpPintDetails(const Document& document, const PageSetup& pageSetup)
{
  // The at() calls below throw for a name absent from the map, so a value read there must also be
  // asked for here.
  const std::map<QString, QString> stored = ReadDocumentEntryValues(
    document.Key(), {Name(kInvoicePeriodStartName), Name(kInvoicePeriodEndName), Name(kBuyerElectronicAddressName),
                     Name(kBuyerElectronicAddressSchemeName), Name(kBuyerRegistrationNumberName)});
  JpPintDetails details;
  details.periodStart = IsoDate(stored.at(Name(kInvoicePeriodStartName)));
  details.periodEnd = IsoDate(stored.at(Name(kInvoicePeriodEndName)));
  // The month is proposed only when both ends are missing; a single kept date is left for the
  // dialog to complete. A document of 2024-02-10 gives 2024-02-01 to 2024-02-29.
  if (!details.periodStart.isValid() && !details.periodEnd.isValid()) {
    if (const QDate date = DocumentDate(document); date.isValid()) {
      details.periodStart = QDate(date.year(), date.month(), 1);
      details.periodEnd = QDate(date.year(), date.month(), date.daysInMonth());
    }
  }
  details.buyerElectronicAddress = stored.at(Name(kBuyerElectronicAddressName));
  details.buyerElectronicAddressScheme = stored.at(Name(kBuyerElectronicAddressSchemeName));
  details.buyerRegistrationNumber = stored.at(Name(kBuyerRegistrationNumberName));
  // The buyer's address and number not kept for this invoice come from the
  // customer list, where the user keeps them once for every invoice.
  if (details.buyerElectronicAddress.isEmpty() || details.buyerRegistrationNumber.isEmpty()) {
    const CustomerList customers = CustomerList::Read();
    if (const Customer* customer = customers.Find(document.customer.trimmed())) {
      // The address and its scheme are taken together, since an address is read under its scheme.
      // The registration number is filled separately, so a kept address can be joined by a number
      // from the list.
      if (details.buyerElectronicAddress.isEmpty()) {
        details.buyerElectronicAddress = customer->electronicAddress;
        details.buyerElectronicAddressScheme = customer->electronicAddressScheme;
      }
      if (details.buyerRegistrationNumber.isEmpty())
        details.buyerRegistrationNumber = customer->registrationNumber;
    }
  }
  // The due date and withholding are the document's own, as the page shows them.
  details.dueDate = IsoDate(document.dueDate);
  details.withholding = document.withholding;
  // The issuer's address is not among the entry values, so it is the same for each document until
  // the company details change.
  details.sellerElectronicAddress = pageSetup.ElectronicAddress();
  details.sellerElectronicAddressScheme = pageSetup.ElectronicAddressScheme();
  return details;
}

bool KeepJpPintDetails(const QString& key, const JpPintDetails& details)
{
  // An invalid date is written as an empty string, which IsoDate reads back as invalid, so a
  // missing date survives the round trip.
  const auto date = [](const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
  // The scheme is blanked along with an empty address, so no scheme is kept without the address it
  // belongs to.
  return WriteDocumentEntryValues(
    key, {{Name(kInvoicePeriodStartName), date(details.periodStart)},
          {Name(kInvoicePeriodEndName), date(details.periodEnd)},
          {Name(kBuyerElectronicAddressName), details.buyerElectronicAddress},
          {Name(kBuyerElectronicAddressSchemeName),
           details.buyerElectronicAddress.isEmpty() ? QString() : details.buyerElectronicAddressScheme},
          {Name(kBuyerRegistrationNumberName), details.buyerRegistrationNumber}});
}

Result<void> WriteJpPintFile(const QString& fileName, const JpPintInvoice& invoice)
{
  // The target is checked before SavedFile touches it; the reason for a refusal becomes the
  // failure text as it is.
  if (const QString refused = RefusedWriteTarget(fileName, QStringLiteral("電子請求書ファイル")); !refused.isEmpty())
    return Failure{refused};
  const QByteArray xml = WriteJpPintXml(invoice);
  SavedFile file(FileNameToBytes(fileName));
  // The order carries the guarantee: Commit runs only after the whole XML was written, so a short
  // write fails without being committed.
  if (!file.Open() || file.Device().write(xml) != xml.size() || !file.Commit())
    return Failure{QStringLiteral("電子請求書ファイル[%1]を書き込めませんでした。\n"
                                  "フォルダーの書き込みの権限と空き容量を確かめて下さい。")
                     .arg(QDir::toNativeSeparators(fileName))};
  return {};
}

QString JpPintWithholdingRefusal()
{
  return QStringLiteral("源泉徴収のある請求書はJP PINTの電子請求書として書き出せません。\n"
                        "JP PINTには源泉徴収税額を記載する欄がないため、PDFか紙でお送り下さい。");
}

JpPintExportCommand::JpPintExportCommand(QWidget* window, DocumentBinding& binding, PageSetup& pageSetup,
                                         PageImages& images, const Messages& messages)
    : DetailsForm([this, window] {
        // Both makers hold this, and m_messages is initialised after them, so they must not run
        // during construction and the command must stay where it was built.
        auto* form = new TJpPintDetailsForm(window);
        // Replaces the form's own message box. The text goes in as an argument, not as the format,
        // so a percent sign in it stays plain text.
        form->ShowError = [this](const QString& message) { m_messages.ShowError(QStringLiteral("%s"), {message}); };
        return form;
      }),
      JpPintSaveDialog([window] {
        auto* dialog = new TFileDialog(window, QStringLiteral("JpPintSaveDialog"), QFileDialog::AcceptSave,
                                       QStringLiteral("JP PINT電子請求書(*.xml)"), QStringLiteral("xml"));
        dialog->setWindowTitle(QStringLiteral("JP PINT電子請求書の書き出し"));
        return dialog;
      }),
      m_binding(binding), m_pageSetup(pageSetup), m_images(images), m_messages(messages)
{
}

void JpPintExportCommand::JpPintExportMenuClick()
{
  m_images.EndImageMove();
  // One copy of the page serves the whole run, so the key, the details and the invoice come from
  // the same state even though dialogs are shown in between.
  const Document document = m_binding.ShownDocument();
  if (ShownReportType(document.kind) != Bill) {
    m_messages.ShowError(QStringLiteral("JP PINTの電子請求書として書き出せるのは請求書だけです。\n"
                                        "書類の種類を「請求書」に切り替えてから書き出して下さい。"));
    return;
  }
  const QString key = document.Key();
  Result<JpPintDetails> stored = Attempt([&] { return StoredJpPintDetails(document, m_pageSetup); });
  if (!m_messages.Report(stored))
    return;
  JpPintDetails details = *stored;
  // Refused before the dialog opens, so the user does not fill in details for an invoice that
  // cannot be exported.
  if (details.withholding) {
    m_messages.ShowError(QStringLiteral("%s"), {JpPintWithholdingRefusal()});
    return;
  }
  // Values typed earlier for this key win over the stored ones, but the due date and the
  // withholding are put back from the page, which may have been edited since.
  if (const auto typed = m_typed.find(key); typed != m_typed.end()) {
    const bool withholding = details.withholding;
    const QDate dueDate = details.dueDate;
    details = typed->second;
    details.withholding = withholding;
    details.dueDate = dueDate;
  }
  if (!DetailsForm->Execute(details))
    return;

  // What was typed is kept whether or not the invoice passes: the user
  // comes back to it after fixing the page.
  const Result<bool> kept = Attempt([&] { return KeepJpPintDetails(key, details); });
  if (!m_messages.Report(kept))
    return;
  // False means the document has no entry yet; the values then live in memory under its key and
  // are offered again at the next export.
  if (!*kept)
    m_typed[key] = details;
  // The page setup is saved only when the address or its scheme really changed, and a failed save
  // ends the export.
  if (details.sellerElectronicAddress != m_pageSetup.ElectronicAddress() ||
      details.sellerElectronicAddressScheme != m_pageSetup.ElectronicAddressScheme()) {
    m_pageSetup.SetElectronicAddress(details.sellerElectronicAddress, details.sellerElectronicAddressScheme);
    if (!m_messages.Report(Attempt([this] { m_pageSetup.SavePageSetup(); })))
      return;
  }

  const JpPintExport built = BuildJpPintInvoice(document, details);
  if (!built.problems.isEmpty()) {
    m_messages.ShowError(QStringLiteral("%s"),
                         {JpPintProblemsMessage(built.problems) + QStringLiteral("\n電子請求書は書き出していません。")});
    return;
  }
  const QString fileName = ChooseFile(document);
  if (fileName.isEmpty())
    return;
  if (m_messages.Report(WriteJpPintFile(fileName, built.invoice)))
    m_messages.ShowInfo(QStringLiteral("電子請求書を[%s]に書き出しました。"), {QDir::toNativeSeparators(fileName)});
}

QString JpPintExportCommand::ChooseFile(const Document& document)
{
  // The first export starts in the documents folder, or in the home folder if that is missing;
  // later ones start where the last file was chosen.
  if (m_folder.isEmpty()) {
    m_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (m_folder.isEmpty() || !QDir(m_folder).exists())
      m_folder = QDir::homePath();
  }
  JpPintSaveDialog->setDirectory(m_folder);
  QString name = QStringLiteral("請求書");
  if (!document.number.trimmed().isEmpty())
    name += u'_' + document.number.trimmed();
  // A slash would be taken as a folder separator: number 12/3 gives 請求書_12_3.xml.
  name.replace(u'/', u'_');
  JpPintSaveDialog->selectFile(name + QStringLiteral(".xml"));
  const QString chosen = JpPintSaveDialog->Execute();
  // A cancelled dialog returns an empty name and leaves the remembered folder alone.
  if (!chosen.isEmpty())
    m_folder = QFileInfo(chosen).absolutePath();
  return chosen;
}

} // namespace kestrix
