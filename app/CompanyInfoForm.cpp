/*
 * Lets the user edit a CompanyInfo record in a modal dialog and changes the caller's record only
 * after acceptance. Execute loads the widgets from the record, runs the dialog and reads the texts
 * back. OKBtnClick stands between "登録" and acceptance, so a refused number or address keeps the
 * dialog open and Execute waiting. The check and the read-back use the same reading functions, so
 * both see the same value. The postal-code button overwrites only the first address edit. Refusals
 * go through ShowError, which the owner may replace once the dialog is built.
 */
#include "app/CompanyInfoForm.h"

#include "app/DialogLook.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "core/Colors.h"
#include "core/JpPintInvoice.h"
#include "core/RegistrationNumber.h"
#include "core/ZipTable.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>

namespace kestrix {

namespace {

// Pixel positions shared by the rows: a wide edit ends at 104 + 304 = 408, which leaves 16 pixels
// to the right edge of the 424-pixel dialog, the same margin as on the left.
constexpr int kLabelLeft = 16;
constexpr int kEditLeft = 104;
constexpr int kEditHeight = 21;
constexpr int kFirstRowTop = 10;
constexpr int kRowPitch = 24;
constexpr int kWideEdit = 304;

// Rows count from 0, so row 11 starts at 10 + 11 * 24 = 274. With edits 21 pixels high, 3 pixels
// stay free between rows.
int RowTop(int row)
{
  return kFirstRowTop + row * kRowPitch;
}

} // namespace

QString TaxRatioText(const QString& taxEditText)
{
  // The same reading as a whole-number field gives its text.
  const std::optional<int32_t> ratio = ReadIntegerText(taxEditText);
  // Text that cannot be read becomes the empty text, which means no tax; this is not the same as a
  // rate of "0".
  return ratio ? QString::number(*ratio) : QString();
}

// Only keeps the table's pointer and does not touch the table, so the dialog can be built while
// the table is still being read. The widgets are children of the dialog, which deletes them.
TCompanyInfoForm::TCompanyInfoForm(ZipTableLoader* zipTable, QWidget* parent) : QDialog(parent), m_zipTable(zipTable)
{
  ApplyDialogLook(this, QStringLiteral("CompanyInfoForm"), QStringLiteral("自社情報"), colors::White);

  // Copied after ApplyDialogLook, so the edits share the dialog's font and differ only in size, 13
  // pixels instead of 12.
  QFont editFont = font();
  editFont.setPixelSize(13);
  // Builds one label and its edit and returns the edit. The label is 104 - 16 - 4 = 84 pixels
  // wide, so it stops 4 pixels before the edit.
  auto addRow = [&](int row, const char* name, const char* caption, int maxLength, int width) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setGeometry(kLabelLeft, RowTop(row), kEditLeft - kLabelLeft - 4, kEditHeight);
    auto* edit = new TBaseEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(editFont);
    edit->setMaxLengthForTyping(maxLength);
    // Return belongs to the dialog: it presses "登録".
    edit->setBlockReturnKey(false);
    edit->setGeometry(kEditLeft, RowTop(row), width, kEditHeight);
    label->setBuddy(edit);
    return edit;
  };
  CompanyNameEdit = addRow(0, "CompanyNameEdit", "自社名(屋号)", 256, kWideEdit);
  RepresentEdit = addRow(1, "RepresentEdit", "代表者名", 128, kWideEdit);
  ZipNumberEdit = addRow(2, "ZipNumberEdit", "郵便番号", 32, 100);
  AddressEdit1 = addRow(3, "AddressEdit1", "住所１", 256, kWideEdit);
  AddressEdit2 = addRow(4, "AddressEdit2", "住所２", 256, kWideEdit);
  TELEdit = addRow(5, "TELEdit", "電話番号", 64, 160);
  FAXEdit = addRow(6, "FAXEdit", "FAX", 64, 160);
  TransferEdit1 = addRow(7, "TransferEdit1", "振込先１", 256, kWideEdit);
  TransferEdit2 = addRow(8, "TransferEdit2", "振込先２", 256, kWideEdit);
  // Two characters limit typing to rates up to 99; TaxRatioText does the actual reading when
  // Execute takes the value.
  TaxEdit = addRow(9, "TaxEdit", "消費税率", 2, 32);
  TaxEdit->setKeyFilter(TEditKeyFilter::Number);
  TaxEdit->setDataType(TEditDataType::Integer);
  TaxEdit->setImeMode(imDisable);
  auto* taxNote = new QLabel(QStringLiteral("%  (※税額計算不要の場合は空欄にします)"), this);
  taxNote->setGeometry(kEditLeft + 36, RowTop(9), kWideEdit - 36, kEditHeight);

  // Qualified invoices: the reduced rate under the standard one, and the
  // registration number beside it.
  ReducedTaxEdit = addRow(10, "ReducedTaxEdit", "軽減税率", 2, 32);
  ReducedTaxEdit->setKeyFilter(TEditKeyFilter::Number);
  ReducedTaxEdit->setDataType(TEditDataType::Integer);
  ReducedTaxEdit->setImeMode(imDisable);
  auto* reducedNote = new QLabel(QStringLiteral("%"), this);
  reducedNote->setGeometry(kEditLeft + 36, RowTop(10), 20, kEditHeight);
  auto* registrationLabel = new QLabel(QStringLiteral("登録番号"), this);
  registrationLabel->setGeometry(kEditLeft + 70, RowTop(10), 56, kEditHeight);
  RegistrationNumberEdit = new TBaseEdit(this);
  RegistrationNumberEdit->setObjectName(QStringLiteral("RegistrationNumberEdit"));
  RegistrationNumberEdit->setFont(editFont);
  RegistrationNumberEdit->setMaxLengthForTyping(32);
  RegistrationNumberEdit->setBlockReturnKey(false);
  RegistrationNumberEdit->setImeMode(imDisable);
  RegistrationNumberEdit->setPlaceholderText(QStringLiteral("T＋13桁の数字"));
  RegistrationNumberEdit->setToolTip(QStringLiteral("適格請求書発行事業者の登録番号（未登録の場合は空欄にします）"));
  RegistrationNumberEdit->setGeometry(kEditLeft + 128, RowTop(10), kWideEdit - 128, kEditHeight);
  registrationLabel->setBuddy(RegistrationNumberEdit);

  ZipToAddressBtn = new TBitBtn2(this);
  ZipToAddressBtn->setObjectName(QStringLiteral("ZipToAddressBtn"));
  ZipToAddressBtn->setCaption(QStringLiteral("郵便番号→住所変換"));
  ZipToAddressBtn->setGeometry(kEditLeft + 108, RowTop(2), 130, kEditHeight);
  // Not a tab stop: Tab goes from the postal code straight on to the address.
  ZipToAddressBtn->setFocusPolicy(Qt::ClickFocus);
  ZipToAddressBtn->setAutoDefault(false);
  connect(ZipToAddressBtn, &QPushButton::clicked, this, &TCompanyInfoForm::ZipToAddressBtnClick);

  // Electronic invoices: the address the issuer receives them at, in one of
  // the two Japanese schemes.
  auto* addressLabel = new QLabel(QStringLiteral("電子アドレス"), this);
  addressLabel->setGeometry(kLabelLeft, RowTop(11), kEditLeft - kLabelLeft - 4, kEditHeight);
  ElectronicAddressSchemeBox = new QComboBox(this);
  ElectronicAddressSchemeBox->setObjectName(QStringLiteral("ElectronicAddressSchemeBox"));
  // The scheme code travels as item data, apart from the visible text, because Execute finds and
  // stores the scheme by it. The first entry is also the fallback for an unknown or empty scheme.
  ElectronicAddressSchemeBox->addItem(QStringLiteral("0221 登録番号"), QString::fromLatin1(kRegistrationNumberScheme));
  ElectronicAddressSchemeBox->addItem(QStringLiteral("0188 法人番号"), QString::fromLatin1(kCorporateNumberScheme));
  ElectronicAddressSchemeBox->setGeometry(kEditLeft, RowTop(11), 120, kEditHeight);
  ElectronicAddressEdit = new TBaseEdit(this);
  ElectronicAddressEdit->setObjectName(QStringLiteral("ElectronicAddressEdit"));
  ElectronicAddressEdit->setFont(editFont);
  ElectronicAddressEdit->setMaxLengthForTyping(32);
  ElectronicAddressEdit->setBlockReturnKey(false);
  ElectronicAddressEdit->setImeMode(imDisable);
  ElectronicAddressEdit->setToolTip(QStringLiteral("JP PINTの電子請求書で自社を表すアドレス（使わない場合は空欄にします）"));
  ElectronicAddressEdit->setGeometry(kEditLeft + 124, RowTop(11), kWideEdit - 124, kEditHeight);
  addressLabel->setBuddy(ElectronicAddressSchemeBox);

  // Row 12 starts at 298, so the buttons sit at 302, clear of the electronic address in row 11.
  const int buttonsTop = RowTop(12) + 4;
  OKBtn = new TBitBtn2(this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setCaption(QStringLiteral("登録"));
  OKBtn->setGeometry(kEditLeft + kWideEdit - 160, buttonsTop, 75, 25);
  // The other two buttons have auto-default switched off, so Return in an edit presses this one.
  OKBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("ｷｬﾝｾﾙ"));
  CancelBtn->setGeometry(kEditLeft + kWideEdit - 75, buttonsTop, 75, 25);
  CancelBtn->setAutoDefault(false);
  // Goes through OKBtnClick rather than straight to accept, since accepting directly would skip
  // both checks.
  connect(OKBtn, &QPushButton::clicked, this, &TCompanyInfoForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // Chains each widget to the one before it; the first has no predecessor. setTabOrder works on
  // pairs, so the order of this list is the order of the Tab key.
  QWidget* previous = nullptr;
  for (QWidget* next : std::initializer_list<QWidget*>{CompanyNameEdit, RepresentEdit, ZipNumberEdit, AddressEdit1,
                                                       AddressEdit2, TELEdit, FAXEdit, TransferEdit1, TransferEdit2,
                                                       TaxEdit, OKBtn, CancelBtn}) {
    if (previous)
      setTabOrder(previous, next);
    previous = next;
  }
  // Added after the buttons, so Tab from the tax rate still reaches "登録"
  // first; the cycle comes to them before it starts again at the top.
  setTabOrder(CancelBtn, ReducedTaxEdit);
  setTabOrder(ReducedTaxEdit, RegistrationNumberEdit);
  setTabOrder(RegistrationNumberEdit, ElectronicAddressSchemeBox);
  setTabOrder(ElectronicAddressSchemeBox, ElectronicAddressEdit);

  // A default, so that messages appear even when the owner sets nothing. It captures the dialog,
  // which becomes the parent of the box.
  ShowError = [this](const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kestrix フリー版"), message, QMessageBox::Ok, this);
    box.exec();
  };

  // The height is 311 + 24 = 335: the buttons end at 302 + 25 = 327, which leaves 8 pixels below
  // them. A further row needs this size changed along with the row numbers.
  setFixedSize(424, 311 + kRowPitch);
}

// Execute pairs these with kCompanyCaptions by index alone. A change of order here without the
// same change there would put texts into the wrong fields.
std::array<TBaseEdit*, 9> TCompanyInfoForm::CaptionEdits() const
{
  return {CompanyNameEdit, RepresentEdit, ZipNumberEdit, AddressEdit1, AddressEdit2,
          TELEdit,         FAXEdit,       TransferEdit1, TransferEdit2};
}

bool TCompanyInfoForm::Execute(CompanyInfo& info)
{
  const std::array<TBaseEdit*, 9> edits = CaptionEdits();
  // Each entry holds a pointer to a member, so info.*caption is the field that belongs to the edit
  // at the same index.
  for (size_t i = 0; i < edits.size(); ++i)
    edits[i]->setText(info.*kCompanyCaptions[i].caption);
  TaxEdit->setText(TrimBlanks(info.ConsumptionTaxRatio));
  ReducedTaxEdit->setText(TrimBlanks(info.ReducedTaxRatio));
  RegistrationNumberEdit->setText(info.RegistrationNumber);
  const int scheme = ElectronicAddressSchemeBox->findData(info.ElectronicAddressScheme);
  // findData gives -1 for a scheme not in the list, which includes the empty one of a record
  // without an address; the first entry is chosen then.
  ElectronicAddressSchemeBox->setCurrentIndex(scheme < 0 ? 0 : scheme);
  ElectronicAddressEdit->setText(info.ElectronicAddress);
  // Cancelling returns before the first write to info, which is what keeps the caller's record
  // unchanged.
  if (exec() != QDialog::Accepted)
    return false;
  for (size_t i = 0; i < edits.size(); ++i)
    info.*kCompanyCaptions[i].caption = edits[i]->text();
  info.ConsumptionTaxRatio = TaxRatioText(TaxEdit->text());
  info.ReducedTaxRatio = TaxRatioText(ReducedTaxEdit->text());
  // OKBtnClick has already refused a text without a value here, so the fallback only covers a case
  // that acceptance rules out.
  info.RegistrationNumber = ReadRegistrationNumber(RegistrationNumberEdit->text()).value_or(QString());
  info.ElectronicAddress = TypedElectronicAddress();
  // A scheme is stored only together with an address, so the box's preselected entry does not
  // leave a scheme behind in a record that has no address.
  info.ElectronicAddressScheme = info.ElectronicAddress.isEmpty() ? QString() : ElectronicAddressSchemeBox->currentData().toString();
  return true;
}

void TCompanyInfoForm::OKBtnClick()
{
  // The registration number is checked first and each refusal returns at once, so the user gets
  // one message at a time, with the faulty text selected for retyping.
  if (!ReadRegistrationNumber(RegistrationNumberEdit->text())) {
    ShowError(RegistrationNumberRefusal());
    RegistrationNumberEdit->setFocus();
    RegistrationNumberEdit->selectAll();
    return;
  }
  const QString address = TypedElectronicAddress();
  // An empty address passes, as it means none is used. Otherwise the form depends on the box: "T"
  // and thirteen digits under 0221, thirteen digits alone under 0188.
  if (!address.isEmpty() && !IsElectronicAddressOfScheme(address, ElectronicAddressSchemeBox->currentData().toString())) {
    ShowError(QStringLiteral("電子アドレスは、0221 登録番号なら「T」と13桁の数字、"
                             "0188 法人番号なら13桁の数字で入力して下さい。"));
    ElectronicAddressEdit->setFocus();
    ElectronicAddressEdit->selectAll();
    return;
  }
  accept();
}

// Used by both the check and the read-back, so the address stored is the one that was checked. The
// result depends on the scheme chosen at the moment of the call.
QString TCompanyInfoForm::TypedElectronicAddress() const
{
  return ReadElectronicAddress(ElectronicAddressEdit->text(), ElectronicAddressSchemeBox->currentData().toString());
}

void TCompanyInfoForm::ZipToAddressBtnClick()
{
  // The length is checked before the table is touched, so an incomplete code is refused without
  // waiting for the table to load.
  const QString digits = ZipCodeDigits(ZipNumberEdit->text());
  if (digits.size() != 7) {
    ShowError(QStringLiteral("郵便番号の桁数が７桁ではありません。\n処理を中止します。"));
    return;
  }
  // Stays empty when there is no table, so that case ends in the same message as an unknown code.
  std::optional<ZipRecord> found;
  if (m_zipTable)
    found = m_zipTable->Table().LookupZip(digits);
  // A code the table does not know leaves the address the user has.
  if (!found) {
    ShowError(QStringLiteral("郵便番号[%1]は郵便番号ファイルにありません。").arg(digits));
    return;
  }
  // Replaces the whole line, including a house number typed there; the second address line is left
  // alone.
  AddressEdit1->setText(found->Prefecture + found->City + found->Town);
}

void TCompanyInfoForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Done at each showing, so that a dialog used again starts at the top and not where the focus
  // was left.
  CompanyNameEdit->setFocus();
}

} // namespace kestrix
