#pragma once

#include "core/Amount.h"
#include "storage/DocumentDefaults.h"

#include <QDialog>

#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QRadioButton;
class QTabWidget;

namespace kestrix {

class TBaseEdit;
class TBitBtn2;

// The options dialog: the decimal places and the rounding of the five
// rounding rules. Each rule has a one-character edit for its places (0 to
// 2) and three buttons for its rounding, shown as 切捨て, 切り上げ, 四捨五入
// though the values run 1 (Omit), 0 (Revalue), 2 (Round).
class TSettingForm : public QDialog {
  Q_OBJECT
public:
  explicit TSettingForm(QWidget* parent = nullptr);

  // The settings of new documents: the number pattern of each kind
  // (REPORT_TYPE order; empty for a kind numbered by hand), the payment terms
  // and the days an estimate is valid for.
  struct DocumentSettings {
    std::array<QString, 3> numberPatterns;
    DocumentDefaults defaults;
    bool operator==(const DocumentSettings&) const = default;
  };

  // Shows the dialog modally, filled from rules (and the document settings,
  // when given; otherwise their pages are disabled). OK stores it into them
  // and gives true; cancel leaves them as they were.
  bool Execute(RoundingRules& rules, DocumentSettings* settings = nullptr);

  // The rounding value of each button of a group, in screen order.
  static constexpr std::array<int32_t, 3> kButtonRoundTypes{Omit, Revalue, Round};

  // Fills the dialog from the rules; a rounding value other than the three
  // leaves the group's buttons as they were.
  void FormShow();
  // Stores the dialog into the rules and closes. An empty or unreadable
  // decimals edit gives 0 places; a group without a selected button keeps
  // its rule's rounding.
  void OkBtnClick();
  void CancelBtnClick();
  // The key filter of the decimals edits: "0", "1" and "2" and control
  // characters (Backspace) pass; Enter and every other character are dropped.
  void RatioCNumEditKeyPress(QObject* Sender, QChar& Key);

  QTabWidget* PageControl;
  QWidget* DecimalPointTabSheet;
  // Per rule, in the order of RoundingRules (rule number 1 to 5 at 0 to 4):
  // the group, Ratio0nEdit, and RBn0 (切捨て), RBn1 (切り上げ), RBn2 (四捨五入).
  std::array<QGroupBox*, 5> RuleGroups;
  std::array<TBaseEdit*, 5> RatioEdits;
  std::array<std::array<QRadioButton*, 3>, 5> RoundButtons;
  // 書類番号: a pattern edit per kind (REPORT_TYPE order).
  QWidget* NumberingTabSheet;
  std::array<QLineEdit*, 3> NumberPatternEdits;
  // 支払条件: the payment terms of new invoices and the estimates' validity.
  QWidget* PaymentTermsTabSheet;
  std::array<QRadioButton*, 3> TermsButtons; // none, days, closing
  QSpinBox* TermsDaysSpin;
  QComboBox* ClosingDayCombo;  // 1日 … 30日, 末日 (31)
  QComboBox* MonthOffsetCombo; // 当月 … 3か月後
  QComboBox* PayDayCombo;      // 1日 … 30日, 末日 (31)
  QSpinBox* ValidDaysSpin;     // 0: なし
  TBitBtn2* OkBtn;
  TBitBtn2* CancelBtn;

protected:
  void showEvent(QShowEvent* event) override;

private:
  RoundingRules* m_rules = nullptr;
  DocumentSettings* m_settings = nullptr;
};

} // namespace kestrix
