#pragma once

#include <QDate>
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace kestrix {

class TBitBtn2;

// The values of one document beside its figures: an invoice's payment due
// date, an estimate's validity and whether income tax is withheld. A date
// is set with its box checked and picked with the calendar (F4 or the
// arrow opens it); an unchecked box leaves the document without one.
class TDocumentDetailsForm : public QDialog {
  Q_OBJECT
public:
  explicit TDocumentDetailsForm(QWidget* parent = nullptr);

  struct Details {
    QString dueDate;    // ISO yyyy-MM-dd; empty: none
    QString validUntil;
    bool withholding = false;
    QString honorific;  // empty: the kind's caption
    QString note;
    bool operator==(const Details&) const = default;
  };

  // Shows the dialog modally for a document of that kind dated date (where
  // an empty date opens the calendar); the kind's captions show where the
  // document has no honorific or note of its own. OK stores it into details
  // and gives true; cancel leaves them as they were.
  bool Execute(int32_t kind, const QDate& date, const QString& honorificCaption, const QString& noteCaption,
               Details& details);

  QCheckBox* DueDateCheck;
  QDateEdit* DueDateEdit;
  QCheckBox* ValidUntilCheck;
  QDateEdit* ValidUntilEdit;
  QCheckBox* WithholdingCheck;
  QComboBox* HonorificCombo;
  QLineEdit* NoteEdit;
  TBitBtn2* OkBtn;
  TBitBtn2* CancelBtn;
};

} // namespace kestrix
