/*
 * Builds a fixed-size modal dialog in code, without a layout manager, and carries invoice details
 * between its widgets and a JpPintDetails. Execute fills the widgets, runs the dialog and reads
 * them back only after acceptance; OKBtnClick stands in between and calls accept() only when all
 * of its checks pass. Both read an address through ReadElectronicAddress with the scheme chosen
 * beside it, so the value checked is the value handed back. Messages go through ShowError, which
 * the owner of the form may replace.
 */
#include "app/JpPintDetailsForm.h"

#include "app/DialogLook.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "core/Colors.h"
#include "core/RegistrationNumber.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>

namespace kestrix {

namespace {

constexpr int kLabelLeft = 16;
constexpr int kEditLeft = 150;
constexpr int kEditHeight = 21;
constexpr int kRowPitch = 26;
constexpr int kWideEdit = 280;

int RowTop(int row)
{
  // Row 0 starts at 12 and row 4 at 12 + 4 * 26 = 116; the pitch of 26 leaves 5 pixels between
  // edits 21 high.
  return 12 + row * kRowPitch;
}

QComboBox* SchemeBox(QWidget* parent, const char* name)
{
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The scheme constant travels as the item's data, so the caption can be reworded without
  // touching what SelectScheme looks up and Scheme returns.
  box->addItem(QStringLiteral("0221 登録番号"), QString::fromLatin1(kRegistrationNumberScheme));
  box->addItem(QStringLiteral("0188 法人番号"), QString::fromLatin1(kCorporateNumberScheme));
  return box;
}

void SelectScheme(QComboBox* box, const QString& scheme)
{
  // findData gives -1 for a scheme that is not in the list; the first entry is then chosen, so the
  // box is never left without a selection.
  const int index = box->findData(scheme);
  box->setCurrentIndex(index < 0 ? 0 : index);
}

QString Scheme(const QComboBox* box)
{
  return box->currentData().toString();
}

} // namespace

TJpPintDetailsForm::TJpPintDetailsForm(QWidget* parent) : QDialog(parent)
{
  ApplyDialogLook(this, QStringLiteral("JpPintDetailsForm"), QStringLiteral("JP PINT電子請求書の書き出し"), colors::White);
  QFont editFont = font();
  editFont.setPixelSize(13);
  const auto label = [this](int row, const QString& text, QWidget* buddy) {
    auto* caption = new QLabel(text, this);
    caption->setGeometry(kLabelLeft, RowTop(row), kEditLeft - kLabelLeft - 4, kEditHeight);
    caption->setBuddy(buddy);
  };
  // Captures by reference, editFont included, so this helper must not be kept beyond the
  // constructor.
  const auto edit = [&](const char* name, int row, int left, int width) {
    auto* e = new TBaseEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(editFont);
    e->setMaxLengthForTyping(32);
    e->setBlockReturnKey(false);
    e->setImeMode(imDisable);
    e->setGeometry(left, RowTop(row), width, kEditHeight);
    return e;
  };
  const auto date = [this](const char* name, int row, int left) {
    auto* e = new QDateEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    e->setGeometry(left, RowTop(row), 110, kEditHeight);
    return e;
  };

  PeriodStartEdit = date("PeriodStartEdit", 0, kEditLeft);
  label(0, QStringLiteral("請求期間"), PeriodStartEdit);
  // The start date covers 150 to 260, the mark begins at 264 and the end date at 286, so the three
  // do not overlap.
  auto* until = new QLabel(QStringLiteral("〜"), this);
  until->setGeometry(kEditLeft + 114, RowTop(0), 20, kEditHeight);
  PeriodEndEdit = date("PeriodEndEdit", 0, kEditLeft + 136);

  BuyerSchemeBox = SchemeBox(this, "BuyerSchemeBox");
  // Box and edit share the row: 120 for the box, a gap of 4, then an edit of 280 - 124 = 156,
  // which ends at 430 like the right edge of the buttons.
  BuyerSchemeBox->setGeometry(kEditLeft, RowTop(1), 120, kEditHeight);
  label(1, QStringLiteral("相手先の電子アドレス"), BuyerSchemeBox);
  BuyerAddressEdit = edit("BuyerAddressEdit", 1, kEditLeft + 124, kWideEdit - 124);
  BuyerRegistrationNumberEdit = edit("BuyerRegistrationNumberEdit", 2, kEditLeft, 160);
  BuyerRegistrationNumberEdit->setPlaceholderText(QStringLiteral("T＋13桁の数字"));
  BuyerRegistrationNumberEdit->setToolTip(QStringLiteral("相手先が適格請求書発行事業者なら、その登録番号（わからなければ空欄）"));
  label(2, QStringLiteral("相手先の登録番号"), BuyerRegistrationNumberEdit);

  SellerSchemeBox = SchemeBox(this, "SellerSchemeBox");
  SellerSchemeBox->setGeometry(kEditLeft, RowTop(3), 120, kEditHeight);
  label(3, QStringLiteral("自社の電子アドレス"), SellerSchemeBox);
  SellerAddressEdit = edit("SellerAddressEdit", 3, kEditLeft + 124, kWideEdit - 124);
  SellerAddressEdit->setToolTip(QStringLiteral("自社情報の「電子アドレス」に記録されます"));

  OKBtn = new TBitBtn2(this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setCaption(QStringLiteral("書き出し"));
  OKBtn->setGeometry(kEditLeft + kWideEdit - 160, RowTop(4) + 6, 75, 25);
  // Return presses this button from the fields; the other one gives up autoDefault below, since an
  // autoDefault button takes over Return while it has the focus.
  OKBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("ｷｬﾝｾﾙ"));
  CancelBtn->setGeometry(kEditLeft + kWideEdit - 75, RowTop(4) + 6, 75, 25);
  CancelBtn->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &TJpPintDetailsForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // A handler is set from the start because calling an empty std::function throws; the export
  // command puts its own in its place after construction.
  ShowError = [this](const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kestrix フリー版"), message, QMessageBox::Ok, this);
    box.exec();
  };
  setFixedSize(kEditLeft + kWideEdit + 16, RowTop(5) + 8);
}

bool TJpPintDetailsForm::Execute(JpPintDetails& details)
{
  // A QDateEdit has no blank state here, so a missing start shows today. A missing end takes the
  // start just set, which is why the start must come first: with only 2024/04/01 given, both show
  // that day.
  PeriodStartEdit->setDate(details.periodStart.isValid() ? details.periodStart : QDate::currentDate());
  PeriodEndEdit->setDate(details.periodEnd.isValid() ? details.periodEnd : PeriodStartEdit->date());
  SelectScheme(BuyerSchemeBox, details.buyerElectronicAddressScheme);
  BuyerAddressEdit->setText(details.buyerElectronicAddress);
  BuyerRegistrationNumberEdit->setText(details.buyerRegistrationNumber);
  SelectScheme(SellerSchemeBox, details.sellerElectronicAddressScheme);
  SellerAddressEdit->setText(details.sellerElectronicAddress);
  if (exec() != QDialog::Accepted)
    return false;
  // Just the fields the dialog shows are overwritten; the due date and the withholding in details
  // stay as the caller gave them.
  details.periodStart = PeriodStartEdit->date();
  details.periodEnd = PeriodEndEdit->date();
  details.buyerElectronicAddress = ReadElectronicAddress(BuyerAddressEdit->text(), Scheme(BuyerSchemeBox));
  details.buyerElectronicAddressScheme = Scheme(BuyerSchemeBox);
  // OKBtnClick has already turned away text that gives no value, so the empty fallback is not what
  // decides a refusal.
  details.buyerRegistrationNumber = ReadRegistrationNumber(BuyerRegistrationNumberEdit->text()).value_or(QString());
  details.sellerElectronicAddress = ReadElectronicAddress(SellerAddressEdit->text(), Scheme(SellerSchemeBox));
  details.sellerElectronicAddressScheme = Scheme(SellerSchemeBox);
  return true;
}

// Shows the message first, then puts the focus on the faulty edit with its text selected, so
// typing replaces it. The dialog stays open because accept() is not reached.
void TJpPintDetailsForm::Refuse(TBaseEdit* edit, const QString& message)
{
  ShowError(message);
  edit->setFocus();
  edit->selectAll();
}

// The checks stop at the first failure, so one message appears per press: buyer address, buyer
// number, seller address, then the period.
void TJpPintDetailsForm::OKBtnClick()
{
  const QString addressForm = QStringLiteral("%1は、0221 登録番号なら「T」と13桁の数字、0188 法人番号なら13桁の数字で入力して下さい。");
  const QString buyer = ReadElectronicAddress(BuyerAddressEdit->text(), Scheme(BuyerSchemeBox));
  // Blank input is tested before the form of the address, so it gets a message of its own rather
  // than the one about digits.
  if (buyer.isEmpty())
    return Refuse(BuyerAddressEdit, QStringLiteral("相手先の電子アドレスを入力して下さい。\nJP PINTの電子請求書は相手先の電子アドレスあてに送られます。"));
  if (!IsElectronicAddressOfScheme(buyer, Scheme(BuyerSchemeBox)))
    return Refuse(BuyerAddressEdit, addressForm.arg(QStringLiteral("相手先の電子アドレス")));
  // The tool tip allows this field to be blank, so the test is for a missing optional and not for
  // an empty string.
  if (!ReadRegistrationNumber(BuyerRegistrationNumberEdit->text()))
    return Refuse(BuyerRegistrationNumberEdit, RegistrationNumberRefusal());
  const QString seller = ReadElectronicAddress(SellerAddressEdit->text(), Scheme(SellerSchemeBox));
  if (seller.isEmpty())
    return Refuse(SellerAddressEdit, QStringLiteral("自社の電子アドレスを入力して下さい。"));
  if (!IsElectronicAddressOfScheme(seller, Scheme(SellerSchemeBox)))
    return Refuse(SellerAddressEdit, addressForm.arg(QStringLiteral("自社の電子アドレス")));
  // Equal dates pass, so a period of one day is accepted. The date edit is not a TBaseEdit, hence
  // the steps of Refuse are done by hand.
  if (PeriodEndEdit->date() < PeriodStartEdit->date()) {
    ShowError(QStringLiteral("請求期間の終了日が開始日より前です。"));
    PeriodEndEdit->setFocus();
    return;
  }
  accept();
}

// Execute fills the fields before exec() shows the dialog, so the test below sees the values of
// the current visit.
void TJpPintDetailsForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // The first thing usually missing: the buyer's address.
  if (BuyerAddressEdit->text().isEmpty())
    BuyerAddressEdit->setFocus();
  else
    PeriodStartEdit->setFocus();
}

} // namespace kestrix
