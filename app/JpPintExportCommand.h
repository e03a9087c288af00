#pragma once

#include "app/OnFirstUse.h"
#include "core/JpPintInvoice.h"
#include "core/Result.h"

#include <QString>

#include <map>

class QWidget;

namespace kestrix {

class DocumentBinding;
class Messages;
class PageImages;
class PageSetup;
class TFileDialog;
class TJpPintDetailsForm;
struct Document;

// The names under which a saved document's entry keeps what the export
// asked for.
inline constexpr auto kInvoicePeriodStartName = "InvoicePeriodStart";
inline constexpr auto kInvoicePeriodEndName = "InvoicePeriodEnd";
inline constexpr auto kBuyerElectronicAddressName = "BuyerElectronicAddress";
inline constexpr auto kBuyerElectronicAddressSchemeName = "BuyerElectronicAddressScheme";
inline constexpr auto kBuyerRegistrationNumberName = "BuyerRegistrationNumber";

// What the export of a document needs beyond its page, as far as it is
// kept: the values on its history entry (period, buyer), the buyer's
// address and number in the customer list, the document's due date and
// withholding, and the issuer's electronic address of the company details.
// A period never given is proposed as the month of the document's date.
// Raises StoreError when the store cannot be read.
JpPintDetails StoredJpPintDetails(const Document& document, const PageSetup& pageSetup);

// Keeps the period and the buyer on the document's entry. False when the
// document is not saved yet (nothing written). Raises StoreError.
bool KeepJpPintDetails(const QString& key, const JpPintDetails& details);

// Writes the invoice as a UBL file, all or nothing, never onto the store, a
// pipe or a device.
Result<void> WriteJpPintFile(const QString& fileName, const JpPintInvoice& invoice);

// The message that refuses an invoice with withholding.
QString JpPintWithholdingRefusal();

// ファイル → JP PINT電子請求書の書き出し: the invoice on the page as an
// electronic invoice. The period and the buyer's address are asked in a
// small dialog (kept on the saved document for the next time, the issuer's
// address in the company details); the checks of the format run before the
// file is chosen, and an invoice they refuse is not written.
class JpPintExportCommand {
public:
  JpPintExportCommand(QWidget* window, DocumentBinding& binding, PageSetup& pageSetup, PageImages& images,
                      const Messages& messages);

  void JpPintExportMenuClick();

  OnFirstUse<TJpPintDetailsForm> DetailsForm;
  OnFirstUse<TFileDialog> JpPintSaveDialog;

private:
  QString ChooseFile(const Document& document);

  DocumentBinding& m_binding;
  PageSetup& m_pageSetup;
  PageImages& m_images;
  const Messages& m_messages;
  // What was typed for a page not saved yet, by its key, for this session.
  std::map<QString, JpPintDetails> m_typed;
  QString m_folder;
};

} // namespace kestrix
