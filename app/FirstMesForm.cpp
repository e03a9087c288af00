/*
 * Builds the fixed-size welcome dialog and, when it finishes, stores whether it should appear at
 * the next start. The close button rejects the dialog, and QDialog passes a rejection, the Escape
 * key and the window's close box on to done, so the setting is written in that one place.
 */
#include "app/FirstMesForm.h"
#include "controls/JapaneseFonts.h"

#include "core/FontFaces.h"
#include "core/SettingsKeys.h"
#include "storage/QXRegIni.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrix {

TFirstMesForm::TFirstMesForm(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FirstMesForm"));
  setWindowTitle(QStringLiteral("Kestrix Free版へようこそ"));
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(12);
  setFont(font);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(2);
  for (const char* line : {"Kestrix Free版のご使用ありがとうございます。",
                           "本製品の使用には、初めに自社情報を設定する必要があります。",
                           "自社情報の設定には本体画面にある「自社情報ボタン」をクリックして、",
                           "会社や事業所などの情報を入力してください。",
                           "(※自社情報は請求書、納品書それぞれに設定してください)"})
    layout->addWidget(new QLabel(QString::fromUtf8(line), this));

  auto* bottom = new QHBoxLayout;
  NextCheckBox = new QCheckBox(QStringLiteral("次回起動時は表示しない"), this);
  NextCheckBox->setObjectName(QStringLiteral("NextCheckBox"));
  auto* closeBtn = new QPushButton(QStringLiteral("閉じる"), this);
  closeBtn->setObjectName(QStringLiteral("CloseBtn"));
  closeBtn->setFixedSize(75, 25);
  connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
  bottom->addWidget(NextCheckBox);
  bottom->addStretch();
  bottom->addWidget(closeBtn);
  layout->addLayout(bottom);
  setFixedSize(382, 131);
}

void TFirstMesForm::done(int result)
{
  QXRegIni ini;
  // The stored flag is the opposite of the box: ticking "do not show next time" writes false,
  // leaving it empty writes true. It is written before the base class ends the dialog.
  ini.WriteBool(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::IsFirst), !NextCheckBox->isChecked());
  ini.Close();
  QDialog::done(result);
}

} // namespace kestrix
