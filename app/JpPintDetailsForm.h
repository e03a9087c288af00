#pragma once

#include "core/JpPintInvoice.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;

namespace kestrix {

class TBaseEdit;
class TBitBtn2;

// What an electronic invoice needs beyond its page, asked before the export:
// the invoice period, the buyer's electronic address and registration
// number, and the issuer's own electronic address (kept in the company
// details). It works on a copy: nothing changes unless the user presses
// "書き出し".
class TJpPintDetailsForm : public QDialog {
  Q_OBJECT
public:
  explicit TJpPintDetailsForm(QWidget* parent = nullptr);

  // Fills the dialog from details and shows it modally. On "書き出し"
  // details takes what was entered (addresses read under their schemes)
  // and the result is true; otherwise details is left as it was.
  bool Execute(JpPintDetails& details);

  // "書き出し": an address or number not of its form is refused with a
  // message, the dialog staying open on it; the checks of the whole
  // invoice follow once it is closed.
  void OKBtnClick();

  std::function<void(const QString& message)> ShowError;

  QDateEdit* PeriodStartEdit;
  QDateEdit* PeriodEndEdit;
  QComboBox* BuyerSchemeBox;
  TBaseEdit* BuyerAddressEdit;
  TBaseEdit* BuyerRegistrationNumberEdit;
  QComboBox* SellerSchemeBox;
  TBaseEdit* SellerAddressEdit;
  TBitBtn2* OKBtn;
  TBitBtn2* CancelBtn;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Refuse(TBaseEdit* edit, const QString& message);
};

} // namespace kestrix
