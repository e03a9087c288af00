#include "app/CalendarForm.h"

#include "app/DialogLook.h"

#include "controls/BitBtn2.h"
#include "core/Colors.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace kestrix {

TCalendarForm::TCalendarForm(QWidget* parent) : QDialog(parent)
{
  ApplyDialogLook(this, QStringLiteral("CalendarForm"), QStringLiteral("日付の設定"), colors::White);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  MonthCalendar = new QCalendarWidget(this);
  MonthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
  // Month and weekday names as the users read them, weeks from Sunday, and
  // no week numbers: the width is too small for them.
  MonthCalendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  MonthCalendar->setFirstDayOfWeek(Qt::Sunday);
  MonthCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthCalendar->setSelectedDate(QDate::currentDate());
  // Digits typed into the calendar would open its year editor and change the
  // year behind the user's back; the keys move through the days only.
  MonthCalendar->setDateEditEnabled(false);
  layout->addWidget(MonthCalendar, 1);

  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setFixedHeight(39);
  auto* bottomLayout = new QHBoxLayout(BottomPanel);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->addStretch();
  auto* buttonPanel = new QWidget(BottomPanel);
  buttonPanel->setFixedSize(170, 39);
  bottomLayout->addWidget(buttonPanel);
  layout->addWidget(BottomPanel);

  OKBtn = new TBitBtn2(buttonPanel);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setCaption(QStringLiteral("OK"));
  OKBtn->setGeometry(8, 7, 75, 25);
  CancelBtn = new TBitBtn2(buttonPanel);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("ｷｬﾝｾﾙ"));
  CancelBtn->setGeometry(88, 7, 75, 25);
  // Neither button is a default button: Return in the calendar only moves
  // through it and never closes the picker by surprise.
  for (TBitBtn2* button : {OKBtn, CancelBtn})
    button->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(244, 236);
}

bool TCalendarForm::Execute(QLineEdit* year, QLineEdit* month, QLineEdit* day)
{
  const QDate shown = QDate::fromString(year->text().trimmed() + QLatin1Char('/') + month->text().trimmed() +
                                            QLatin1Char('/') + day->text().trimmed(),
                                        QStringLiteral("yyyy/M/d"));
  MonthCalendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
  MonthCalendar->setFocus();
  if (exec() != QDialog::Accepted)
    return false;
  const QDate date = SelectedDate();
  year->setText(date.toString(QStringLiteral("yyyy")));
  month->setText(QString::number(date.month()));
  day->setText(QString::number(date.day()));
  return true;
}

QDate TCalendarForm::SelectedDate() const
{
  return MonthCalendar->selectedDate();
}

} // namespace kestrix
