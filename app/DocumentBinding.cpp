/*
 * Carries a document between the page and its Document form. ShownDocument gathers texts, rows and
 * marks from the page, and kind, pictures and rates from the page setup and the calculation.
 * ShowDocument writes back only the document's own content; kind, captions, headings, pictures and
 * rates are not applied, so the caller switches the kind beforehand. Stored values without a place
 * on the page are kept in a member between the two calls, so they survive a round trip.
 */
#include "app/DocumentBinding.h"

#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/PageCalculation.h"
#include "app/PageImage.h"
#include "app/PageSetup.h"
#include "controls/BaseEdit.h"
#include "controls/XnsGrid.h"
#include "core/SettingsKeys.h"
#include "storage/QXRegIni.h"

namespace kestrix {

namespace {

// The field controls in the order of DocumentFieldNames() and of the
// document's fields.
std::array<QString*, kDocumentFieldCount> Fields(Document& d)
{
  // Pointers into the given document, valid only while it lives. The order must match
  // DocumentFieldNames(), because ShownDocument pairs the two by index.
  return {&d.year, &d.month, &d.day, &d.number, &d.customer, &d.subject, &d.money, &d.subtotal, &d.tax, &d.total};
}

} // namespace

DocumentBinding::DocumentBinding(DocumentPage& page, const PageSetup& pageSetup, const PageCalculation& calculation)
    : m_page(page), m_pageSetup(pageSetup), m_calculation(calculation)
{
}

Document DocumentBinding::ShownDocument() const
{
  Document document;
  document.kind = m_pageSetup.CurrentKind();
  const QStringList& names = DocumentFieldNames();
  const auto fields = Fields(document);
  for (size_t i = 0; i < fields.size(); ++i)
    *fields[i] = m_page.FieldText(names[qsizetype(i)]);
  // The rows are sized first because the loop fills them in place. Row numbers start at 1.
  document.rows.resize(size_t(m_page.ItemRowCount()));
  for (int row = 1; row <= document.RowCount(); ++row) {
    for (int column = 0; column < kGridColumnCount; ++column)
      document.SetCell(column, row, m_page.CellText(column, row));
    document.SetReducedRate(row, m_page.IsReducedRateRow(row));
  }
  for (const CaptionLabel* label : m_page.Labels)
    document.captions.push_back({label->objectName(), label->text()});
  for (int column = 0; column < kGridColumnCount; ++column)
    document.headings[size_t(column)] = m_page.HeadingText(column);
  document.registrationNumber = m_page.RegistrationNumber();
  document.taxByRateLines = m_page.TaxByRateLines();
  for (int i = 0; i < kDocumentPictureCount; ++i)
    document.pictures[size_t(i)] = m_pageSetup.ImagePath(i);
  document.rules = m_calculation.Rules();
  document.taxRatio = m_pageSetup.ConsumptionTaxRatio();
  document.reducedTaxRatio = m_pageSetup.ReducedTaxRatio();
  // Values the last ShowDocument brought along; leaving them out would lose them at the next save.
  document.otherStoredValues = m_otherStoredValues;
  document.dueDate = m_page.DueDate();
  document.validUntil = m_page.ValidUntil();
  document.withholding = m_page.Withholding();
  // The note and the honorific are read as the label's own text, the counterpart of SetOwnText in
  // ShowDocument, while the captions above take the text as displayed.
  document.note = m_page.Label(QStringLiteral("NoteLabel"))->OwnText();
  document.honorific = m_page.Label(QStringLiteral("HonorificTitleLabel"))->OwnText();
  return document;
}

void DocumentBinding::ShowDocument(const Document& document)
{
  const QStringList& names = DocumentFieldNames();
  const DocumentRecord record = document.Record();
  for (int i = 0; i < kDocumentFieldCount; ++i)
    m_page.SetFieldText(names[i], record.fields[size_t(i)]);
  // The rows go through the record and back, so the page shows them in the form a stored document
  // would give.
  Document stored;
  stored.SetRecord(record);
  ShowRows(stored.rows);
  m_otherStoredValues = document.otherStoredValues;
  m_page.SetDocumentDates(document.dueDate, document.validUntil);
  m_page.SetWithholding(document.withholding);
  m_page.Label(QStringLiteral("NoteLabel"))->SetOwnText(document.note);
  m_page.Label(QStringLiteral("HonorificTitleLabel"))->SetOwnText(document.honorific);
}

// The page may keep more rows than asked for. With 3 rows given and 5 on the page, rows 4 and 5
// are blanked and unmarked, so nothing of the previous document remains.
void DocumentBinding::ShowRows(const std::vector<DocumentRow>& rows)
{
  m_page.SetItemRowCount(int(rows.size()));
  std::vector<bool> marks;
  for (int row = 1; row <= m_page.ItemRowCount(); ++row) {
    const DocumentRow* shown = row <= int(rows.size()) ? &rows[size_t(row - 1)] : nullptr;
    for (int column = 0; column < kGridColumnCount; ++column)
      m_page.SetCellText(column, row, shown ? shown->cells[size_t(column)] : QString());
    marks.push_back(shown && shown->reducedRate);
  }
  m_page.SetReducedRateRows(marks);
}

void DocumentBinding::ShowNumber(const QString& number)
{
  m_page.SetFieldText(QStringLiteral("NoEdit"), number);
}

// Same as the shown document except for the pictures, whose paths come from the settings. The
// section depends on the stored report type, 0 if none is stored, and not on the page's current
// kind.
Document DocumentBinding::PrintedDocument() const
{
  Document document = ShownDocument();
  QXRegIni ini;
  const QString section = PrintCaptionsSection(
    ini.ReadInteger(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::ReportType), 0));
  const std::array<PageImage*, 3> images = m_page.Images();
  for (size_t i = 0; i < images.size(); ++i)
    document.pictures[i] = ini.ReadString(section, images[i]->objectName(), QString::fromLatin1(keys::NoneSentinel));
  ini.Close();
  return document;
}

PageGeometry DocumentBinding::Geometry() const
{
  return {m_pageSetup.PageScale(), m_page.LogoPanel->geometry()};
}

void DocumentBinding::FocusDate()
{
  m_page.YearEdit->setFocus();
}

void DocumentBinding::SelectFirstItemRow()
{
  // Rows count from 0 here and the fixed heading rows come first, so their count is the index of
  // the first item row.
  m_page.Grid->SetRow(m_page.Grid->FixedRows());
}

} // namespace kestrix
