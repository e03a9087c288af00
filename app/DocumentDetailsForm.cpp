/*
 * Builds a fixed-size modal dialog for a document's own values and runs it on a caller's Details.
 * The constructor lays out the controls once; Execute refills them on each call, waits for the
 * user and copies the answers back after OK. Each date is a check box paired with a date edit, the
 * box deciding whether there is a date at all. Which pair is offered and written back depends on
 * the kind of document.
 */
#include "app/DocumentDetailsForm.h"

#include "app/DialogLook.h"
#include "controls/BitBtn2.h"
#include "core/Colors.h"
#include "core/PaymentTerms.h"
#include "core/ReportType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace kestrix {

namespace {

// The Japanese characters in the format are literal text, and single M and d drop leading zeros:
// 2024-03-05 shows as 2024年3月5日.
QDateEdit* MakeDateEdit(const QString& name, QWidget* parent)
{
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
  return edit;
}

} // namespace

TDocumentDetailsForm::TDocumentDetailsForm(QWidget* parent) : QDialog(parent)
{
  ApplyDialogLook(this, QStringLiteral("DocumentDetailsForm"), QStringLiteral("この書類の設定"),
                  colors::White);
  DueDateCheck = new QCheckBox(QStringLiteral("支払期限(請求書)"), this);
  DueDateCheck->setObjectName(QStringLiteral("DueDateCheck"));
  DueDateCheck->setGeometry(16, 16, 140, 24);
  DueDateEdit = MakeDateEdit(QStringLiteral("DueDateEdit"), this);
  DueDateEdit->setGeometry(160, 16, 150, 24);
  ValidUntilCheck = new QCheckBox(QStringLiteral("有効期限(見積書)"), this);
  ValidUntilCheck->setObjectName(QStringLiteral("ValidUntilCheck"));
  ValidUntilCheck->setGeometry(16, 52, 140, 24);
  ValidUntilEdit = MakeDateEdit(QStringLiteral("ValidUntilEdit"), this);
  ValidUntilEdit->setGeometry(160, 52, 150, 24);
  WithholdingCheck = new QCheckBox(QStringLiteral("源泉徴収税額を差し引いて請求する"), this);
  WithholdingCheck->setObjectName(QStringLiteral("WithholdingCheck"));
  WithholdingCheck->setGeometry(16, 88, 294, 24);
  // By the rule stated here, 1,500,000 yen gives 102,100 for the first million and 102,100 for the
  // other 500,000, together 204,200.
  auto* note = new QLabel(QStringLiteral("100万円までは10.21%、超える部分は20.42%(1円未満切捨て)。\n消費税を別に表示するときは、税抜きの小計にかかります。"),
                          this);
  note->setGeometry(36, 112, 380, 36);
  auto* honorificLabel = new QLabel(QStringLiteral("敬称"), this);
  honorificLabel->setGeometry(16, 160, 60, 24);
  HonorificCombo = new QComboBox(this);
  HonorificCombo->setObjectName(QStringLiteral("HonorificCombo"));
  HonorificCombo->setEditable(true);
  // The empty first entry lets the user go back to the kind's caption; being editable, the box
  // also takes an honorific outside the list.
  HonorificCombo->addItems({QString(), QStringLiteral("様"), QStringLiteral("御中"), QStringLiteral("殿")});
  HonorificCombo->setGeometry(80, 160, 100, 24);
  honorificLabel->setBuddy(HonorificCombo);
  auto* noteLabel = new QLabel(QStringLiteral("備考"), this);
  noteLabel->setGeometry(16, 196, 60, 24);
  NoteEdit = new QLineEdit(this);
  NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
  NoteEdit->setGeometry(80, 196, 330, 24);
  noteLabel->setBuddy(NoteEdit);
  auto* captionNote = new QLabel(QStringLiteral("空欄のときは、ページの見出しのとおり表示します。"), this);
  captionNote->setGeometry(80, 222, 330, 20);

  connect(DueDateCheck, &QCheckBox::toggled, DueDateEdit, &QWidget::setEnabled);
  connect(ValidUntilCheck, &QCheckBox::toggled, ValidUntilEdit, &QWidget::setEnabled);

  OkBtn = new TBitBtn2(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setCaption(QStringLiteral("OK"));
  OkBtn->setGeometry(250, 252, 75, 25);
  OkBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("キャンセル"));
  CancelBtn->setGeometry(335, 252, 75, 25);
  // Keeps Cancel from becoming the default button when it has the focus, so Enter still goes to
  // OK.
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(426, 288);
}

// The form may be run repeatedly, so every input is set anew before exec. Details is written only
// after acceptance, which is why cancelling leaves it unchanged.
bool TDocumentDetailsForm::Execute(int32_t kind, const QDate& date, const QString& honorificCaption,
                                   const QString& noteCaption, Details& details)
{
  HonorificCombo->lineEdit()->setPlaceholderText(honorificCaption);
  // Sets the text directly instead of picking an entry, since a stored honorific need not be in
  // the list.
  HonorificCombo->setEditText(details.honorific);
  NoteEdit->setPlaceholderText(noteCaption);
  NoteEdit->setText(details.note);
  const QDate start = date.isValid() ? date : QDate::currentDate();
  const auto fill = [&start](QCheckBox* check, QDateEdit* edit, const QString& stored, bool ofKind) {
    const QDate value = DateOfStoredText(stored);
    check->setChecked(value.isValid());
    edit->setDate(value.isValid() ? value : start);
    // Set here as well as through toggled, because that signal comes only when the check state
    // changes: a box that was already unchecked would otherwise leave its date edit enabled.
    edit->setEnabled(value.isValid());
    // Only the kind's own date is offered; one stored under another kind
    // stays as it is.
    check->setVisible(ofKind);
    edit->setVisible(ofKind);
  };
  fill(DueDateCheck, DueDateEdit, details.dueDate, ShownReportType(kind) == Bill);
  fill(ValidUntilCheck, ValidUntilEdit, details.validUntil, ShownReportType(kind) == Estimate);
  WithholdingCheck->setChecked(details.withholding);
  if (exec() != QDialog::Accepted)
    return false;
  // The hidden date is skipped. Writing it back from its unchecked box would erase a stored text
  // that could not be read as a date.
  if (ShownReportType(kind) == Bill)
    details.dueDate = DueDateCheck->isChecked() ? StoredDateText(DueDateEdit->date()) : QString();
  if (ShownReportType(kind) == Estimate)
    details.validUntil = ValidUntilCheck->isChecked() ? StoredDateText(ValidUntilEdit->date()) : QString();
  details.withholding = WithholdingCheck->isChecked();
  details.honorific = HonorificCombo->currentText();
  details.note = NoteEdit->text();
  return true;
}

} // namespace kestrix
