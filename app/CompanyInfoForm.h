#pragma once

#include "core/SettingsKeys.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;

namespace kestrix {

class TBaseEdit;
class TBitBtn2;
class ZipTableLoader;

// The company details of one document kind as the page shows them: the
// nine captions of the company block, each named after its page label,
// and the kind's consumption-tax percentage (a whole number as text, empty
// for no tax); for qualified invoices the reduced percentage (likewise)
// and the issuer's registration number ("T" and thirteen digits, or empty).
struct CompanyInfo {
  QString CompanyNameLabel;
  QString PersonLabel;
  QString ZipCodeLabel;
  QString AddressLabel1;
  QString AddressLabel2;
  QString TELLabel;
  QString FAXLabel;
  QString TransferLabel1;
  QString TransferLabel2;
  QString ConsumptionTaxRatio;
  QString ReducedTaxRatio = QString::fromLatin1(kDefaultReducedTaxRatio);
  QString RegistrationNumber;
  // The electronic address electronic invoices name the issuer by, and its
  // scheme ("0188" corporate number, "0221" registration number); empty: none.
  QString ElectronicAddress;
  QString ElectronicAddressScheme;

  friend bool operator==(const CompanyInfo&, const CompanyInfo&) = default;
};

// The nine captions by the name of the page label that shows each, in the
// order of the dialog's edits, so the window copies them in a loop.
struct CompanyCaption {
  const char* labelName;
  QString CompanyInfo::*caption;
};
inline constexpr std::array<CompanyCaption, 9> kCompanyCaptions{{
    {"CompanyNameLabel", &CompanyInfo::CompanyNameLabel},
    {"PersonLabel", &CompanyInfo::PersonLabel},
    {"ZipCodeLabel", &CompanyInfo::ZipCodeLabel},
    {"AddressLabel1", &CompanyInfo::AddressLabel1},
    {"AddressLabel2", &CompanyInfo::AddressLabel2},
    {"TELLabel", &CompanyInfo::TELLabel},
    {"FAXLabel", &CompanyInfo::FAXLabel},
    {"TransferLabel1", &CompanyInfo::TransferLabel1},
    {"TransferLabel2", &CompanyInfo::TransferLabel2},
}};

// The tax percentage the text of the tax edit stands for: commas skipped,
// a "-" allowed first, nothing but digits otherwise, read as a whole number
// and written back plainly ("08" gives "8", "1,0" gives "10"). Empty, which
// turns the tax off, for an empty text, a text longer than 32 characters,
// any other character, and a number beyond 32 bits.
QString TaxRatioText(const QString& taxEditText);

// The company details dialog: the company block's captions and the tax
// percentage of the current document kind, with a button that fills the
// first address line from the postal code. It works on a copy, so nothing
// reaches the page unless the user presses "登録".
class TCompanyInfoForm : public QDialog {
  Q_OBJECT
public:
  // zipTable may be null (no table: every code is unknown); it is waited
  // for only when the conversion button is pressed.
  explicit TCompanyInfoForm(ZipTableLoader* zipTable, QWidget* parent = nullptr);

  // Fills the dialog from info (the tax percentages without surrounding
  // blanks) and shows it modally. On "登録" info takes the nine texts
  // exactly as entered, the tax percentages by TaxRatioText and the
  // registration number as ReadRegistrationNumber gives it, and the result
  // is true; otherwise info is left as it was, whatever was typed or
  // converted meanwhile.
  bool Execute(CompanyInfo& info);

  // "登録": a registration number that is not "T" and thirteen digits, or
  // an electronic address not of its scheme's form, is refused with a
  // message, and the dialog stays open on it.
  void OKBtnClick();

  // Fills AddressEdit1 with prefecture, city and town of the code in
  // ZipNumberEdit: full-width digits count, everything but digits ("〒",
  // hyphens, blanks) is left out, and exactly seven digits must remain, or
  // the user is told so and nothing changes. An unknown code empties the
  // line without a message.
  void ZipToAddressBtnClick();

  // Shows a refusal. The main window points it at its own ShowError so that
  // every message box of the program looks alike; until then the dialog
  // shows one of its own with the same title.
  std::function<void(const QString& message)> ShowError;

  TBaseEdit* CompanyNameEdit;
  TBaseEdit* RepresentEdit;
  TBaseEdit* ZipNumberEdit;
  TBaseEdit* AddressEdit1;
  TBaseEdit* AddressEdit2;
  TBaseEdit* TELEdit;
  TBaseEdit* FAXEdit;
  TBaseEdit* TransferEdit1;
  TBaseEdit* TransferEdit2;
  TBaseEdit* TaxEdit;
  TBaseEdit* ReducedTaxEdit;
  TBaseEdit* RegistrationNumberEdit;
  QComboBox* ElectronicAddressSchemeBox;
  TBaseEdit* ElectronicAddressEdit;
  TBitBtn2* ZipToAddressBtn;
  TBitBtn2* OKBtn;
  TBitBtn2* CancelBtn;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The electronic address as typed, read under the chosen scheme.
  QString TypedElectronicAddress() const;
  // The nine caption edits in the order of kCompanyCaptions.
  std::array<TBaseEdit*, 9> CaptionEdits() const;

  ZipTableLoader* m_zipTable;
};

} // namespace kestrix
