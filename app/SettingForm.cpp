/*
 * Builds the options dialog in code and copies values between its controls and the caller's
 * objects. Execute lends the dialog pointers to those objects while it runs modally; showing the
 * window triggers FormShow, which fills the controls, and OkBtnClick writes them back before
 * closing. Cancelling writes nothing. The controls are tied to rules, document kinds and payment
 * terms by array position, so the order of captions, buttons and stored values has to agree
 * throughout.
 */
#include "app/SettingForm.h"

#include "app/DialogLook.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "core/Characters.h"
#include "core/Colors.h"

#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QRadioButton>
#include <QTabWidget>

namespace kestrix {

namespace {

// The caption at n heads the group that edits rule n + 1, so reordering these would put a title
// over another rule's values.
constexpr std::array<const char*, 5> kGroupCaptions{
    " 「数量」の小数点の設定 ",
    " 「単価」の小数点の設定 ",
    " 「金額」と「小計」の小数点の設定 ",
    " 「消費税」の小数点の設定 ",
    " 「合計金額」の小数点の設定 ",
};
// Captions, lefts and widths share one index with kButtonRoundTypes in the header; a change of
// order has to be made in all four.
constexpr std::array<const char*, 3> kButtonCaptions{"切捨て", "切り上げ", "四捨五入"};
constexpr std::array<int, 3> kButtonLefts{112, 172, 248};
constexpr std::array<int, 3> kButtonWidths{58, 72, 72};

// Group n starts at 6 + n * 68, which leaves 8 pixels between groups; the fifth runs from 278 to
// 338.
constexpr int kGroupTop = 6;
constexpr int kGroupPitch = 68;
constexpr int kGroupHeight = 60;

} // namespace

// Lays everything out at fixed pixel positions and leaves the values to FormShow. The controls are
// owned through their Qt parents, so the members are plain pointers.
TSettingForm::TSettingForm(QWidget* parent) : QDialog(parent)
{
  ApplyDialogLook(this, QStringLiteral("SettingForm"), QStringLiteral("オプション"), colors::White);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(8, 8, 344, 376);
  // Created without a parent because addTab hands the page over to the tab widget.
  DecimalPointTabSheet = new QWidget;
  DecimalPointTabSheet->setObjectName(QStringLiteral("DecimalPointTabSheet"));
  PageControl->addTab(DecimalPointTabSheet, QStringLiteral("小数点関連設定"));

  for (int n = 0; n < 5; ++n) {
    auto* group = new QGroupBox(QString::fromUtf8(kGroupCaptions[size_t(n)]), DecimalPointTabSheet);
    group->setGeometry(6, kGroupTop + n * kGroupPitch, 326, kGroupHeight);
    RuleGroups[size_t(n)] = group;

    auto* placesLabel = new QLabel(QStringLiteral("小数点以下の桁数"), group);
    placesLabel->setGeometry(12, 18, 98, 20);
    auto* edit = new TBaseEdit(group);
    edit->setObjectName(QStringLiteral("Ratio0%1Edit").arg(n));
    edit->setGeometry(112, 18, 22, 20);
    // Together with the key filter this limits typing to a single 0, 1 or 2, or an empty edit.
    edit->setMaxLengthForTyping(1);
    edit->setImeMode(imDisable);
    edit->setNumberInput(true);
    // Return belongs to the dialog: it presses OK, the default button, and
    // never reaches the filter, which sees only typed characters.
    edit->setBlockReturnKey(false);
    edit->OnKeyPress = [this](QObject* sender, QChar& key) {
      // The filter blanks a Return as well, so it is kept away from it here.
      if (key != QChar(13))
        RatioCNumEditKeyPress(sender, key);
    };
    placesLabel->setBuddy(edit);
    RatioEdits[size_t(n)] = edit;
    auto* rangeNote = new QLabel(QStringLiteral("(0～2)"), group);
    rangeNote->setGeometry(138, 18, 60, 20);

    auto* roundingLabel = new QLabel(QStringLiteral("有効桁以下の処理"), group);
    roundingLabel->setGeometry(12, 38, 98, 20);
    for (int b = 0; b < 3; ++b) {
      // Radio buttons with the same parent exclude each other, so the group as parent gives each
      // rule its own choice.
      auto* button = new QRadioButton(QString::fromUtf8(kButtonCaptions[size_t(b)]), group);
      button->setObjectName(QStringLiteral("RB%1%2").arg(n).arg(b));
      button->setGeometry(kButtonLefts[size_t(b)], 38, kButtonWidths[size_t(b)], 20);
      RoundButtons[size_t(n)][size_t(b)] = button;
    }
  }

  NumberingTabSheet = new QWidget;
  NumberingTabSheet->setObjectName(QStringLiteral("NumberingTabSheet"));
  PageControl->addTab(NumberingTabSheet, QStringLiteral("書類番号"));
  auto* numberingNote = new QLabel(
    QStringLiteral("保存するときに番号欄が空なら、書式から番号を付けます。\n"
                   "{yyyy} 年(4桁)　{yy} 年(2桁)　{mm} 月　{dd} 日\n"
                   "{000} 連番(0の数が桁数)\n"
                   "例: INV-{yyyy}-{0000} → INV-2026-0001\n"
                   "連番は年や月が書式にあればその区切りごとに1から始まり、\n"
                   "書類を削除しても同じ番号は二度と付きません。\n"
                   "空欄の書類は、これまでどおり手で番号を入力します。"),
    NumberingTabSheet);
  numberingNote->setGeometry(10, 10, 322, 120);
  numberingNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const char* const kindCaptions[] = {"請求書", "納品書", "見積書"};
  // The index is also the place in numberPatterns, so the captions must keep that array's order.
  // The rows lie 32 pixels apart, at 144, 176 and 208.
  for (int kind = 0; kind < 3; ++kind) {
    auto* label = new QLabel(QString::fromUtf8(kindCaptions[kind]), NumberingTabSheet);
    label->setGeometry(10, 144 + kind * 32, 60, 22);
    auto* edit = new QLineEdit(NumberingTabSheet);
    edit->setObjectName(QStringLiteral("NumberPattern%1Edit").arg(kind));
    edit->setGeometry(74, 144 + kind * 32, 250, 22);
    edit->setMaxLength(40);
    label->setBuddy(edit);
    NumberPatternEdits[size_t(kind)] = edit;
  }

  PaymentTermsTabSheet = new QWidget;
  PaymentTermsTabSheet->setObjectName(QStringLiteral("PaymentTermsTabSheet"));
  PageControl->addTab(PaymentTermsTabSheet, QStringLiteral("支払条件"));
  auto* termsGroup = new QGroupBox(QStringLiteral(" 請求書の支払期限 "), PaymentTermsTabSheet);
  termsGroup->setGeometry(6, 6, 326, 150);
  const char* const termsCaptions[] = {"指定しない", "請求日から", "締め日払い"};
  // The button's index is cast to and from PaymentTerms::Kind, so the captions must follow the
  // order of that enum.
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(termsCaptions[i]), termsGroup);
    button->setObjectName(QStringLiteral("Terms%1Button").arg(i));
    button->setGeometry(12, 22 + i * 30, 96, 22);
    TermsButtons[size_t(i)] = button;
  }
  TermsDaysSpin = new QSpinBox(termsGroup);
  TermsDaysSpin->setObjectName(QStringLiteral("TermsDaysSpin"));
  // A spin box clamps what it is given: stored terms of 4000 days would show as 3650, and OK would
  // store that.
  TermsDaysSpin->setRange(0, 3650);
  TermsDaysSpin->setSuffix(QStringLiteral(" 日後"));
  TermsDaysSpin->setGeometry(112, 52, 90, 22);
  // Builds a list of days that carries the day number as item data, so the stored value doesn't
  // depend on the position. The last day of the month is 31 and sits at index 30, after the 30
  // numbered days.
  const auto dayCombo = [termsGroup](const QString& name) {
    auto* combo = new QComboBox(termsGroup);
    combo->setObjectName(name);
    for (int day = 1; day <= 30; ++day)
      combo->addItem(QStringLiteral("%1日").arg(day), day);
    combo->addItem(QStringLiteral("末日"), 31);
    return combo;
  };
  ClosingDayCombo = dayCombo(QStringLiteral("ClosingDayCombo"));
  ClosingDayCombo->setGeometry(112, 82, 64, 22);
  auto* closingLabel = new QLabel(QStringLiteral("締め"), termsGroup);
  closingLabel->setGeometry(180, 82, 30, 22);
  MonthOffsetCombo = new QComboBox(termsGroup);
  MonthOffsetCombo->setObjectName(QStringLiteral("MonthOffsetCombo"));
  const char* const offsets[] = {"当月", "翌月", "翌々月", "3か月後"};
  // The item data is the number of months after the invoice's month, 0 to 3.
  for (int offset = 0; offset < 4; ++offset)
    MonthOffsetCombo->addItem(QString::fromUtf8(offsets[offset]), offset);
  MonthOffsetCombo->setGeometry(112, 112, 76, 22);
  PayDayCombo = dayCombo(QStringLiteral("PayDayCombo"));
  PayDayCombo->setGeometry(192, 112, 64, 22);
  auto* payLabel = new QLabel(QStringLiteral("払い"), termsGroup);
  payLabel->setGeometry(260, 112, 30, 22);

  auto* validGroup = new QGroupBox(QStringLiteral(" 見積書の有効期限 "), PaymentTermsTabSheet);
  validGroup->setGeometry(6, 164, 326, 56);
  auto* validLabel = new QLabel(QStringLiteral("見積日から"), validGroup);
  validLabel->setGeometry(12, 22, 96, 22);
  ValidDaysSpin = new QSpinBox(validGroup);
  ValidDaysSpin->setObjectName(QStringLiteral("ValidDaysSpin"));
  ValidDaysSpin->setRange(0, 3650);
  // Qt shows this text in place of the minimum value, so 0 appears without the suffix.
  ValidDaysSpin->setSpecialValueText(QStringLiteral("なし"));
  ValidDaysSpin->setSuffix(QStringLiteral(" 日間"));
  ValidDaysSpin->setGeometry(112, 22, 90, 22);
  auto* termsNote = new QLabel(QStringLiteral("新しく作る書類に入ります。書類ごとに「書類」メニューの\n「この書類の設定」で変えられます。"),
                               PaymentTermsTabSheet);
  termsNote->setGeometry(10, 228, 322, 40);
  termsNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  OkBtn = new TBitBtn2(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setCaption(QStringLiteral("OK"));
  OkBtn->setGeometry(192, 394, 75, 25);
  OkBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("キャンセル"));
  CancelBtn->setGeometry(277, 394, 75, 25);
  // Otherwise Cancel would become the default button on getting the focus, and Return would press
  // it instead of OK.
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &TSettingForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TSettingForm::CancelBtnClick);

  // The buttons first, then the page: in each group the edit and then its
  // three buttons, the groups top to bottom.
  QWidget* previous = OkBtn;
  // Links a widget behind the one chained before it, so the order of the calls is the tab order.
  auto chain = [&](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  chain(CancelBtn);
  chain(PageControl);
  for (int n = 0; n < 5; ++n) {
    chain(RatioEdits[size_t(n)]);
    for (QRadioButton* button : RoundButtons[size_t(n)])
      chain(button);
  }
  for (QLineEdit* edit : NumberPatternEdits)
    chain(edit);
  // The inputs follow the radio button they belong to: the days after the second, the closing day,
  // month and pay day after the third.
  for (QWidget* widget : std::initializer_list<QWidget*>{TermsButtons[0], TermsButtons[1], TermsDaysSpin, TermsButtons[2],
                                                        ClosingDayCombo, MonthOffsetCombo, PayDayCombo, ValidDaysSpin})
    chain(widget);

  setFixedSize(360, 428);
}

// Both objects are borrowed for the length of exec, which shows the window and so fills it through
// showEvent.
bool TSettingForm::Execute(RoundingRules& rules, DocumentSettings* settings)
{
  m_rules = &rules;
  m_settings = settings;
  NumberingTabSheet->setEnabled(settings != nullptr);
  PaymentTermsTabSheet->setEnabled(settings != nullptr);
  const bool accepted = exec() == QDialog::Accepted;
  // Cleared so that a later show or click outside Execute cannot reach objects the caller may have
  // destroyed.
  m_rules = nullptr;
  m_settings = nullptr;
  return accepted;
}

void TSettingForm::FormShow()
{
  PageControl->setCurrentWidget(DecimalPointTabSheet);
  // Without document settings the disabled pages are filled from default values, so they don't
  // keep those of an earlier run.
  const DocumentSettings settings = m_settings ? *m_settings : DocumentSettings{};
  for (size_t kind = 0; kind < NumberPatternEdits.size(); ++kind)
    NumberPatternEdits[kind]->setText(settings.numberPatterns[kind]);
  const PaymentTerms& terms = settings.defaults.paymentTerms;
  TermsButtons[size_t(terms.kind)]->setChecked(true);
  TermsDaysSpin->setValue(terms.days);
  // Looked up by the stored number and not by position: day 31 is found at index 30.
  ClosingDayCombo->setCurrentIndex(ClosingDayCombo->findData(terms.closingDay));
  MonthOffsetCombo->setCurrentIndex(MonthOffsetCombo->findData(terms.monthOffset));
  PayDayCombo->setCurrentIndex(PayDayCombo->findData(terms.payDay));
  ValidDaysSpin->setValue(settings.defaults.estimateValidDays);
  if (!m_rules)
    return;
  for (int n = 0; n < 5; ++n) {
    const RoundingRule& rule = m_rules->ByNumber(n + 1);
    RatioEdits[size_t(n)]->setText(QString::number(rule.NumberOfDecimal));
    for (size_t b = 0; b < kButtonRoundTypes.size(); ++b) {
      // Matches by value, as the screen order differs from the numbers: a stored Revalue, 0,
      // checks the middle button.
      if (rule.RoundType == kButtonRoundTypes[b])
        RoundButtons[size_t(n)][b]->setChecked(true);
    }
  }
}

// Writes to whichever objects Execute was given, then closes.
void TSettingForm::OkBtnClick()
{
  if (m_settings) {
    // A pattern of nothing but spaces is trimmed to empty, which means numbering by hand.
    for (size_t kind = 0; kind < NumberPatternEdits.size(); ++kind)
      m_settings->numberPatterns[kind] = NumberPatternEdits[kind]->text().trimmed();
    PaymentTerms terms;
    for (size_t i = 0; i < TermsButtons.size(); ++i)
      if (TermsButtons[i]->isChecked())
        terms.kind = PaymentTerms::Kind(i);
    // The fields are read whichever kind is chosen; the passage through text below drops those
    // that kind doesn't use.
    terms.days = TermsDaysSpin->value();
    terms.closingDay = ClosingDayCombo->currentData().toInt();
    terms.monthOffset = MonthOffsetCombo->currentData().toInt();
    terms.payDay = PayDayCombo->currentData().toInt();
    // Only the chosen kind of terms is kept.
    m_settings->defaults.paymentTerms = PaymentTermsOfText(PaymentTermsText(terms));
    m_settings->defaults.estimateValidDays = ValidDaysSpin->value();
  }
  if (m_rules) {
    for (int n = 0; n < 5; ++n) {
      RoundingRule& rule = m_rules->ByNumber(n + 1);
      bool readable = false;
      const int places = RatioEdits[size_t(n)]->text().toInt(&readable);
      rule.NumberOfDecimal = readable ? places : 0;
      for (size_t b = 0; b < kButtonRoundTypes.size(); ++b) {
        if (RoundButtons[size_t(n)][b]->isChecked())
          rule.RoundType = kButtonRoundTypes[b];
      }
    }
  }
  // Comes last, so the caller's objects are complete by the time exec returns.
  accept();
}

void TSettingForm::CancelBtnClick()
{
  reject();
}

// A null character tells the edit to drop the key. Return is itself a control character and needs
// its own test; Backspace, 8, passes as one, while "3" is blanked.
void TSettingForm::RatioCNumEditKeyPress(QObject* Sender, QChar& Key)
{
  Q_UNUSED(Sender);
  const char16_t c = Key.unicode();
  if (c == 13 || (!IsControlChar(c) && c != u'0' && c != u'1' && c != u'2'))
    Key = QChar();
}

void TSettingForm::showEvent(QShowEvent* event)
{
  // Filling at each show, before the base class handles it, makes a dialog run again start from
  // the caller's values and not from what a cancelled run left.
  FormShow();
  QDialog::showEvent(event);
  OkBtn->setFocus();
}

} // namespace kestrix
