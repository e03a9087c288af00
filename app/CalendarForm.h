#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLineEdit;

namespace kestrix {

class TBitBtn2;

// The date picker of the page's date fields. It opens on the date the fields
// hold (today when they hold none), so nothing a cancelled visit showed is
// shown again.
class TCalendarForm : public QDialog {
  Q_OBJECT
public:
  explicit TCalendarForm(QWidget* parent = nullptr);

  // Shows the picker modally on the fields' date. On OK the chosen date goes into the three
  // fields as year "yyyy" and month and day without leading zeros, and the
  // result is true; on cancel the fields are left as they were.
  bool Execute(QLineEdit* year, QLineEdit* month, QLineEdit* day);

  // The date the calendar shows now.
  QDate SelectedDate() const;

  QCalendarWidget* MonthCalendar;
  QWidget* BottomPanel;
  TBitBtn2* OKBtn;
  TBitBtn2* CancelBtn;
};

} // namespace kestrix
