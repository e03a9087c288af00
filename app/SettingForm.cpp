#include "app/SettingForm.h"

#include "app/DialogLook.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "core/Characters.h"
#include "core/Colors.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace kestrix {

namespace {

constexpr std::array<const char*, 5> kGroupCaptions{
    " 「数量」の小数点の設定 ",
    " 「単価」の小数点の設定 ",
    " 「金額」と「小計」の小数点の設定 ",
    " 「消費税」の小数点の設定 ",
    " 「合計金額」の小数点の設定 ",
};
constexpr std::array<const char*, 3> kButtonCaptions{"切捨て", "切り上げ", "四捨五入"};
constexpr std::array<int, 3> kButtonLefts{112, 172, 248};
constexpr std::array<int, 3> kButtonWidths{58, 72, 72};

constexpr int kGroupTop = 6;
constexpr int kGroupPitch = 68;
constexpr int kGroupHeight = 60;

} // namespace

TSettingForm::TSettingForm(QWidget* parent) : QDialog(parent)
{
  ApplyDialogLook(this, QStringLiteral("SettingForm"), QStringLiteral("オプション"), colors::White);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(8, 8, 344, 376);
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
    edit->setMaxLengthForTyping(1);
    edit->setImeMode(imDisable);
    edit->setNumberInput(true);
    // Return belongs to the dialog: it presses OK, the default button, and
    // never reaches the filter, which sees only typed characters.
    edit->setBlockReturnKey(false);
    edit->OnKeyPress = [this](QObject* sender, QChar& key) {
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
      auto* button = new QRadioButton(QString::fromUtf8(kButtonCaptions[size_t(b)]), group);
      button->setObjectName(QStringLiteral("RB%1%2").arg(n).arg(b));
      button->setGeometry(kButtonLefts[size_t(b)], 38, kButtonWidths[size_t(b)], 20);
      RoundButtons[size_t(n)][size_t(b)] = button;
    }
  }

  OkBtn = new TBitBtn2(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setCaption(QStringLiteral("OK"));
  OkBtn->setGeometry(192, 394, 75, 25);
  OkBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("キャンセル"));
  CancelBtn->setGeometry(277, 394, 75, 25);
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &TSettingForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TSettingForm::CancelBtnClick);

  // The buttons first, then the page: in each group the edit and then its
  // three buttons, the groups top to bottom.
  QWidget* previous = OkBtn;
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

  setFixedSize(360, 428);
}

bool TSettingForm::Execute(RoundingRules& rules)
{
  m_rules = &rules;
  const bool accepted = exec() == QDialog::Accepted;
  m_rules = nullptr;
  return accepted;
}

void TSettingForm::FormShow()
{
  PageControl->setCurrentWidget(DecimalPointTabSheet);
  if (!m_rules)
    return;
  for (int n = 0; n < 5; ++n) {
    const RoundingRule& rule = m_rules->ByNumber(n + 1);
    RatioEdits[size_t(n)]->setText(QString::number(rule.NumberOfDecimal));
    for (size_t b = 0; b < kButtonRoundTypes.size(); ++b) {
      if (rule.RoundType == kButtonRoundTypes[b])
        RoundButtons[size_t(n)][b]->setChecked(true);
    }
  }
}

void TSettingForm::OkBtnClick()
{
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
  accept();
}

void TSettingForm::CancelBtnClick()
{
  reject();
}

void TSettingForm::RatioCNumEditKeyPress(QObject* Sender, QChar& Key)
{
  Q_UNUSED(Sender);
  const char16_t c = Key.unicode();
  if (c == 13 || (!IsControlChar(c) && c != u'0' && c != u'1' && c != u'2'))
    Key = QChar();
}

void TSettingForm::showEvent(QShowEvent* event)
{
  FormShow();
  QDialog::showEvent(event);
  OkBtn->setFocus();
}

} // namespace kestrix
